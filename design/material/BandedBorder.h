#pragma once
// A rounded rectangle's hairline border, pixel for pixel as a bordered transparent Rectangle, for the software
// renderer. That renderer blends a translucent fill of 96 or more device rows on a pool of threads, 64 rows to a
// thread, which costs a tall surface's first frame more than the rest of it: here the sides are drawn in runs
// shorter than that, which meet on whole rows, and every part from one small picture of the corners and a point
// of each edge, shared by every alike border. Nodes, not items: a run costs the page nothing to make.

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class BandedBorder : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY lookChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
public:
    explicit BandedBorder(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& c);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w);
    double radius() const { return radius_; }
    void setRadius(double r);

    /// The most device rows a run of a side covers.
    static constexpr int longestRun = 92;

signals:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    template <typename T> void set(T& field, const T& value);

    QColor color_ = Qt::transparent;
    double borderWidth_ = 1;
    double radius_ = 0;
    bool dirty_ = true;
};

} // namespace pindrel
