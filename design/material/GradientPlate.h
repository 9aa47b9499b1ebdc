#pragma once
// A rounded rectangle filled with a linear gradient from its top-leading to its bottom-trailing corner and
// stroked inside its edge: the primary button's face. (Qt Quick's Rectangle only has vertical and horizontal
// gradients.)

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class GradientPlate : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor from READ from WRITE setFrom NOTIFY changed)
    Q_PROPERTY(QColor to READ to WRITE setTo NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)
public:
    explicit GradientPlate(QQuickItem* parent = nullptr);

    QColor from() const { return from_; }
    void setFrom(const QColor& c);
    QColor to() const { return to_; }
    void setTo(const QColor& c);
    double radius() const { return radius_; }
    void setRadius(double r);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    template <typename T> void set(T& field, const T& value);

    QColor from_;
    QColor to_;
    double radius_ = 0;
    QColor borderColor_ = Qt::transparent;
    double borderWidth_ = 0;
};

} // namespace pindrel
