#pragma once
// A blurred rounded shape behind a view: the panel shadow, the accent glows and blooms. Drawn from a
// cached image so that it looks the same on every scene-graph backend.

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class SoftShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    /// Blur radius in points; the shadow spreads about this far beyond the shape.
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY shapeChanged)
    /// Corner radius of the shape; half the smaller side or more gives a circle.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(double offsetX READ offsetX WRITE setOffsetX NOTIFY shapeChanged)
    Q_PROPERTY(double offsetY READ offsetY WRITE setOffsetY NOTIFY shapeChanged)
public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& c);
    double blur() const { return blur_; }
    void setBlur(double b);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r);
    double offsetX() const { return offsetX_; }
    void setOffsetX(double x);
    double offsetY() const { return offsetY_; }
    void setOffsetY(double y);

    /// The blurred shape of `size` points, `blur` spread, padded by the spread on every side.
    static QImage shadowImage(QSizeF size, double cornerRadius, double blur, const QColor& color, double dpr);

signals:
    void shapeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void changed();

    QColor color_ = QColor(0, 0, 0, 0);
    double blur_ = 0;
    double cornerRadius_ = 0;
    double offsetX_ = 0;
    double offsetY_ = 0;
    bool dirty_ = true;
};

} // namespace pindrel
