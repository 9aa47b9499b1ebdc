/*
 * Builds the tray icon for an engine state and draws it at the size asked. statusIcon() chooses
 * symbols and colours and stores the rectangles as fractions of a square, so that paint() can map
 * them onto a target of another size. render() and the icon engine both end in paint(), so they
 * share one way of drawing. When the main symbol is not available, the image is marked as a
 * fallback and paint() draws a plain ring.
 */
#include "menubar/icon/StatusIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace pindrel::menubar {
namespace {

constexpr double kSymbolPoints = 18;
// The badge's longer side as a share of the icon's: an icon of side 20 gets a badge fitted into
// 8.8 by 8.8.
constexpr double kBadgeShare = 0.44;
// A quarter turn, counter-clockwise on screen (Qt's y axis points down, so the angle is negative).
constexpr double kQuarterTurn = -90;
constexpr double kFallbackSide = 18;
constexpr double kFallbackInset = 3;
constexpr double kFallbackLine = 2;
// The corner radius of the badge's cleared square, as a share of its side.
constexpr double kKnockoutRadius = 0.2;

QColor foreground(Appearance appearance)
{
    return appearance == Appearance::dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor systemOrange(Appearance appearance)
{
    return appearance == Appearance::dark ? QColor(255, 159, 10) : QColor(255, 149, 0);
}

QColor systemRed(Appearance appearance)
{
    return appearance == Appearance::dark ? QColor(255, 69, 58) : QColor(255, 59, 48);
}

// Makes a rectangle independent of size: x 5 and width 10 in a square of side 20 become 0.25 and
// 0.5, which mapped() turns into 11 and 22 for a target 44 wide at the origin.
QRectF fraction(const QRectF& r, double side)
{
    return {r.x() / side, r.y() / side, r.width() / side, r.height() / side};
}

QRectF mapped(const QRectF& fraction, const QRectF& target)
{
    return {target.x() + fraction.x() * target.width(), target.y() + fraction.y() * target.height(),
            fraction.width() * target.width(), fraction.height() * target.height()};
}

// Holds its own copy of the image, so a QIcon can still draw it after the source image is gone.
class StatusIconEngine : public QIconEngine {
public:
    explicit StatusIconEngine(StatusIconImage image) : image_(std::move(image)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        image_.paint(*painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new StatusIconEngine(image_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }
    QString iconName() override { return image_.accessibleDescription; }

private:
    StatusIconImage image_;
};

// The ring is a template in the foreground colour for every state, so only the description tells
// the states apart.
StatusIconImage fallback(IconState state, Appearance appearance)
{
    StatusIconImage icon;
    icon.state = state;
    icon.appearance = appearance;
    icon.isTemplate = true;
    icon.isFallback = true;
    icon.accessibleDescription = iconDescription(state);
    icon.side = kFallbackSide;
    icon.glyphColour = foreground(appearance);
    return icon;
}

} // namespace

QString iconDescription(IconState state)
{
    switch (state) {
    case IconState::idle: return QStringLiteral("Pindrel engine, idle");
    case IconState::working: return QStringLiteral("Pindrel engine, working");
    case IconState::attention: return QStringLiteral("Pindrel engine, needs attention");
    case IconState::unreachable: break;
    }
    return QStringLiteral("Pindrel engine, not running");
}

StatusIconImage statusIcon(IconState state, Appearance appearance, const SymbolSource& symbols)
{
    const bool coloured = state == IconState::working || state == IconState::attention;
    const QString glyphName = state == IconState::unreachable ? QStringLiteral("circle.dotted")
                                                              : QStringLiteral("arrow.triangle.2.circlepath");
    auto glyph = symbols(glyphName, kSymbolPoints);
    // Without a glyph there is nothing to measure the icon by, so the ring takes over before a
    // side is computed.
    if (!glyph || glyph->size.isEmpty())
        return fallback(state, appearance);

    StatusIconImage icon;
    icon.state = state;
    icon.appearance = appearance;
    icon.isTemplate = !coloured;
    icon.accessibleDescription = iconDescription(state);
    icon.side = std::max(glyph->size.width(), glyph->size.height());
    // A template is tinted by the desktop: here, the appearance's foreground, as a coloured glyph is.
    icon.glyphColour = foreground(appearance);

    if (state != IconState::unreachable) {
        const QString badgeName = coloured ? QStringLiteral("cylinder.split.1x2.fill") : QStringLiteral("cylinder.split.1x2");
        icon.badge = symbols(badgeName, kSymbolPoints);
        // An empty badge counts as none; the glyph is still drawn, and paint() then clears no
        // square out of it.
        if (icon.badge && icon.badge->size.isEmpty())
            icon.badge.reset();
        icon.badgeColour = state == IconState::working     ? systemOrange(appearance)
                           : state == IconState::attention ? systemRed(appearance)
                                                           : foreground(appearance);
    }

    const double s = icon.side;
    const QRectF square(0, 0, s, s);
    // The side is the glyph's longer edge, so a 20 by 16 glyph keeps its size here and sits in a
    // square of 20.
    const QSizeF glyphSize = glyph->size.scaled(s, s, Qt::KeepAspectRatio);
    icon.glyphRect = fraction(place(*glyph, glyphSize, square), s);
    if (icon.badge) {
        const QSizeF badgeSize = icon.badge->size.scaled(kBadgeShare * s, kBadgeShare * s, Qt::KeepAspectRatio);
        icon.badgeRect = fraction(place(*icon.badge, badgeSize, square), s);
    }
    icon.glyph = std::move(glyph);
    return icon;
}

void StatusIconImage::paint(QPainter& p, const QRectF& target) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (isFallback) {
        // The ring's numbers are meant for a side of 18: a target 36 wide doubles them to an inset
        // of 6 and a line of 4.
        const double scale = target.width() / kFallbackSide;
        QPen pen(glyphColour, kFallbackLine * scale);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const double inset = kFallbackInset * scale;
        p.drawEllipse(target.adjusted(inset, inset, -inset, -inset));
        p.restore();
        return;
    }
    // The glyph and its badge are composed on a layer of their own: the badge's square is cleared out of
    // the glyph first, so that the badge stays legible over the arrows whatever is behind the icon.
    const qreal scale = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // A 22 by 22 target on a device with ratio 2 gets a layer of 44 by 44 pixels; the minimum of
    // one pixel each way keeps the image from being null.
    const QSize pixels = (target.size() * scale).toSize().expandedTo(QSize(1, 1));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    {
        // The scope ends the layer's painter before the layer is drawn onto p.
        QPainter l(&layer);
        l.setRenderHint(QPainter::Antialiasing);
        const QRectF local(QPointF(0, 0), target.size());
        if (glyph) {
            l.save();
            // The turn is about the centre, where place() put the ink, so the glyph stays centred;
            // the restore afterwards leaves the badge upright.
            l.translate(local.center());
            l.rotate(kQuarterTurn);
            l.translate(-local.center());
            glyph->draw(l, mapped(glyphRect, local), glyphColour);
            l.restore();
        }
        if (badge) {
            const QRectF square = mapped(badgeRect, local);
            // The longer edge sets the cleared square: a badge of 4.4 by 8.8 clears 8.8 by 8.8,
            // with corners of radius 1.76.
            const double side = std::max(square.width(), square.height());
            // This mode erases by the brush's opacity, so black serves only as an opaque colour;
            // without the switch back below, the badge would erase as well.
            l.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            l.setPen(Qt::NoPen);
            l.setBrush(Qt::black);
            l.drawRoundedRect(QRectF(square.center().x() - side / 2, square.center().y() - side / 2, side, side),
                              side * kKnockoutRadius, side * kKnockoutRadius);
            l.setCompositionMode(QPainter::CompositionMode_SourceOver);
            badge->draw(l, square, badgeColour);
        }
    }
    p.drawImage(target, layer);
    p.restore();
}

QImage StatusIconImage::render(int pixels) const
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, QRectF(0, 0, pixels, pixels));
    return image;
}

QIcon StatusIconImage::icon() const
{
    // QIcon takes ownership of the engine.
    return QIcon(new StatusIconEngine(*this));
}

} // namespace pindrel::menubar
