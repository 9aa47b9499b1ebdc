#include "menubar/icon/StatusIcon.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::menubar;

namespace {

/// A symbol of `size` points whose ink is the rectangle `ink` (in its own points, y down).
SymbolImage block(QSizeF size, QRectF ink)
{
    return {size, [size, ink](QPainter& p, const QRectF& target, const QColor& colour) {
                const double sx = target.width() / size.width(), sy = target.height() / size.height();
                p.fillRect(QRectF(target.x() + ink.x() * sx, target.y() + ink.y() * sy, ink.width() * sx,
                                  ink.height() * sy),
                           colour);
            }};
}

/// The bounding box of the opaque pixels.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

QString name(IconState s)
{
    switch (s) {
    case IconState::idle: return QStringLiteral("idle");
    case IconState::working: return QStringLiteral("working");
    case IconState::attention: return QStringLiteral("attention");
    case IconState::unreachable: break;
    }
    return QStringLiteral("unreachable");
}

} // namespace

TEST(StatusIcon, InkOffsetFindsTheCentreOfTheVisibleInk)
{
    // 20 × 10 points, ink 4 points wide starting at x 10: its centre is 2 points right of the bounds' centre.
    const SymbolImage right = block({20, 10}, {10, 3, 4, 4});
    const QPointF ink = inkOffset(right);
    EXPECT_NEAR(ink.x(), 2, 1.0 / 16);
    EXPECT_NEAR(ink.y(), 0, 1.0 / 16);
    // Ink near the top lies above the centre: y points up.
    EXPECT_NEAR(inkOffset(block({10, 10}, {3, 0, 4, 2})).y(), 4, 1.0 / 16);

    // Placed in a square, it is drawn 2 points further left than plain centring would put it.
    const QRectF r(0, 0, 40, 40);
    const QRectF placed = place(right, {20, 10}, r);
    EXPECT_NEAR(placed.x(), 10 - 2, 1.0 / 16);
    EXPECT_NEAR(placed.y(), 15, 1.0 / 16);
    EXPECT_EQ(placed.size(), QSizeF(20, 10));

    // No ink, or smaller than a point: centred by the bounds.
    const SymbolImage empty{{20, 10}, [](QPainter&, const QRectF&, const QColor&) {}};
    EXPECT_EQ(inkOffset(empty), QPointF(0, 0));
    EXPECT_EQ(place(empty, {20, 10}, r), QRectF(10, 15, 20, 10));
    EXPECT_EQ(inkOffset(block({0.5, 10}, {0, 0, 0.5, 10})), QPointF(0, 0));
}

TEST(StatusIcon, TheGlyphTurnsAQuarterTurnCounterClockwise)
{
    // A glyph whose ink is a bar along its right edge, centred vertically: after a counter-clockwise
    // quarter turn the bar lies along the top edge.
    const SymbolSource source = [](const QString& symbol, double) -> std::optional<SymbolImage> {
        if (symbol != QStringLiteral("arrow.triangle.2.circlepath"))
            return std::nullopt;
        return block({20, 20}, {16, 4, 4, 12});
    };
    const StatusIconImage icon = statusIcon(IconState::idle, Appearance::light, source);
    ASSERT_FALSE(icon.isFallback);
    EXPECT_FALSE(icon.badge); // the source has no badge symbol: none is drawn
    // Ink-centred before the turn: the bar's centre sits on the square's centre.
    EXPECT_NEAR(icon.glyphRect.x() * 20, -8, 0.1);

    const QImage image = icon.render(80);
    const QRect ink = inkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 40, 1.5);
    EXPECT_NEAR(ink.center().y(), 40, 1.5);
    EXPECT_GT(ink.width(), ink.height()); // a vertical bar turned: now lying flat

    // Without ink-centring the bar would be off-centre; check the raw turn on an un-placed glyph too.
    StatusIconImage raw = icon;
    raw.glyphRect = QRectF(0, 0, 1, 1);
    const QRect turned = inkBox(raw.render(80));
    EXPECT_LT(turned.center().y(), 20); // at the top, not the bottom (clockwise) or the sides
    EXPECT_NEAR(turned.center().x(), 40, 1.5);
}

TEST(StatusIcon, EachStateHasItsGlyphBadgeColourAndTemplateKind)
{
    struct Case {
        IconState state;
        bool isTemplate;
        bool hasBadge;
        QString description;
    };
    const Case cases[] = {
        {IconState::idle, true, true, "Pindrel engine, idle"},
        {IconState::working, false, true, "Pindrel engine, working"},
        {IconState::attention, false, true, "Pindrel engine, needs attention"},
        {IconState::unreachable, true, false, "Pindrel engine, not running"},
    };
    for (const Case& c : cases)
        for (const Appearance look : allAppearances) {
            const StatusIconImage icon = statusIcon(c.state, look);
            ASSERT_FALSE(icon.isFallback) << "the symbol font is missing";
            EXPECT_EQ(icon.isTemplate, c.isTemplate);
            EXPECT_EQ(icon.badge.has_value(), c.hasBadge);
            EXPECT_EQ(icon.accessibleDescription, c.description);
            EXPECT_EQ(icon.glyphColour, look == Appearance::dark ? QColor(Qt::white) : QColor(Qt::black));
            EXPECT_GT(icon.side, 0);
            if (c.hasBadge) {
                EXPECT_NEAR(std::max(icon.badgeRect.width(), icon.badgeRect.height()), 0.44, 1e-6);
                EXPECT_NEAR(icon.badgeRect.center().x(), 0.5, 0.1); // at the icon's centre
                EXPECT_NEAR(icon.badgeRect.center().y(), 0.5, 0.1);
            }
        }
    const auto hue = [](IconState s) { return statusIcon(s, Appearance::light).badgeColour.hue(); };
    EXPECT_NEAR(hue(IconState::working), 35, 10);   // orange
    EXPECT_NEAR(hue(IconState::attention), 3, 5);   // red

    // The badges differ by symbol: the outline cylinder when idle, the filled one while working.
    const QImage idle = statusIcon(IconState::idle, Appearance::light).render(64);
    const QImage working = statusIcon(IconState::working, Appearance::light).render(64);
    EXPECT_NE(idle, working);
}

TEST(StatusIcon, AMissingGlyphGivesTheStandInCircle)
{
    const SymbolSource none = [](const QString&, double) { return std::optional<SymbolImage>(); };
    for (const IconState state : allIconStates) {
        const StatusIconImage icon = statusIcon(state, Appearance::light, none);
        EXPECT_TRUE(icon.isFallback);
        EXPECT_TRUE(icon.isTemplate);
        EXPECT_FALSE(icon.badge);
        EXPECT_EQ(icon.side, 18);
        EXPECT_EQ(icon.accessibleDescription, iconDescription(state));
    }
    // A 2-point ring inset 3 points: at 18 pixels, the ink spans from 2 to 16.
    const QRect ring = inkBox(statusIcon(IconState::idle, Appearance::light, none).render(18));
    EXPECT_EQ(ring, QRect(QPoint(2, 2), QPoint(15, 15)));
}

TEST(StatusIcon, RendersEveryStateLightAndDark)
{
    const QString folder = QStringLiteral(PINDREL_RENDER_DIR);
    QDir().mkpath(folder);
    // Each state large for a close look, and at tray size, on a panel of its appearance.
    constexpr int cell = 200;
    QImage sheet(4 * cell, 2 * cell, QImage::Format_ARGB32);
    QPainter p(&sheet);
    for (int row = 0; row < 2; ++row) {
        const Appearance look = row == 0 ? Appearance::light : Appearance::dark;
        p.fillRect(QRect(0, row * cell, sheet.width(), cell), look == Appearance::dark ? QColor(30, 32, 40) : QColor(236, 236, 240));
        for (int column = 0; column < 4; ++column) {
            const IconState state = allIconStates[static_cast<std::size_t>(column)];
            const StatusIconImage icon = statusIcon(state, look);
            const QImage closeUp = icon.render(160);
            const QString file = folder + QStringLiteral("/status-%1-%2.png")
                                              .arg(name(state), look == Appearance::dark ? "dark" : "light");
            ASSERT_TRUE(closeUp.save(file));
            EXPECT_FALSE(inkBox(closeUp).isEmpty());
            p.drawImage(column * cell + 4, row * cell + 4, closeUp);
            p.drawPixmap(column * cell + 166, row * cell + 166, icon.icon().pixmap(22, 22));
        }
    }
    p.end();
    ASSERT_TRUE(sheet.save(folder + QStringLiteral("/status-icons.png")));
}
