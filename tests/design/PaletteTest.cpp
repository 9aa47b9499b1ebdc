/*
 * Pins the colour arithmetic and the theme colours built on it. The Oklab conversion and mixing
 * come first, then the palettes that Palette::resolve gives for an accent and an appearance, then
 * how colors picks a role's set out of a palette. Expected values are either literal channels,
 * checked through expectColor, or colours rebuilt with mixOklab, tint and withOpacity and compared
 * exactly, so changing a ramp or a mix weight means changing the numbers here too. The tests share
 * no state and can run in any order.
 */
#include "design/theme/Oklab.h"
#include "design/theme/Palette.h"
#include "design/theme/StatusRole.h"

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

std::string show(const QColor& c)
{
    return QString("(%1, %2, %3) at %4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF()).toStdString();
}

// Channels must match exactly, while alpha gets a tolerance because QColor stores it in 16 bits:
// 0.05 becomes 3277/65535, about 0.050004. The tolerance is still tight enough to reject an alpha
// rounded to 8 bits, since 13/255 is about 0.05098.
void expectColor(const QColor& actual, int r, int g, int b, double alpha = 1.0)
{
    EXPECT_EQ(actual.red(), r) << show(actual);
    EXPECT_EQ(actual.green(), g) << show(actual);
    EXPECT_EQ(actual.blue(), b) << show(actual);
    EXPECT_NEAR(actual.alphaF(), alpha, 1e-4) << show(actual);
}

} // namespace

TEST(Oklab, ConvertsTheReferenceColours)
{
    const OklabColor white = toOklab(QColor(255, 255, 255));
    EXPECT_NEAR(white.L, 1.0, 1e-4);
    EXPECT_NEAR(white.a, 0.0, 1e-4);
    EXPECT_NEAR(white.b, 0.0, 1e-4);
    const OklabColor red = toOklab(QColor(255, 0, 0));
    EXPECT_NEAR(red.L, 0.62796, 1e-4);
    EXPECT_NEAR(red.a, 0.22486, 1e-4);
    EXPECT_NEAR(red.b, 0.12585, 1e-4);
    // A near-black, a saturated and a near-white colour must survive the round trip. QColor's
    // equality compares 16-bit channels, so fromOklab has to land on whole 8-bit values and not
    // merely close to them.
    for (QColor c : {QColor(7, 8, 14), QColor(124, 92, 255), QColor(244, 245, 250)})
        EXPECT_EQ(fromOklab(toOklab(c)), c) << show(c);
}

TEST(Oklab, MixesPerceptuallyNotInSrgb)
{
    // The ends fix the argument order: the last argument is the share of the second colour, so 0
    // returns the first untouched and 1 the second.
    expectColor(mixOklab(QColor(10, 20, 30), QColor(200, 100, 0), 0), 10, 20, 30);
    expectColor(mixOklab(QColor(10, 20, 30), QColor(200, 100, 0), 1), 200, 100, 0);
    // Half way from black to white in Oklab is lightness 0.5: sRGB 99, where an sRGB mix would give 128.
    expectColor(mixOklab(QColor(0, 0, 0), QColor(255, 255, 255), 0.5), 99, 99, 99);
}

TEST(PaletteResolve, AccentRampsInBothAppearances)
{
    expectColor(Palette::resolve(Accent::violet, Appearance::dark).accent.base, 124, 92, 255);
    expectColor(Palette::resolve(Accent::violet, Appearance::light).accent.base, 109, 74, 255);
    // In dark, what is drawn on the fill depends on the accent: near-black on slate, white on
    // violet. In light it is white for all accents, which the loop below checks.
    expectColor(Palette::resolve(Accent::slate, Appearance::dark).accent.onFill, 11, 18, 32);
    expectColor(Palette::resolve(Accent::violet, Appearance::dark).accent.onFill, 255, 255, 255);
    const AccentRamp amberLight = ramp(Accent::amber, Appearance::light);
    expectColor(amberLight.fill, 180, 83, 9);
    expectColor(amberLight.fillPressed, 146, 64, 14);
    const AccentRamp cyanDark = ramp(Accent::cyan, Appearance::dark);
    expectColor(cyanDark.onSurface, 103, 232, 249);
    expectColor(cyanDark.fillHover, 75, 224, 247);
    for (Accent a : allAccents)
        EXPECT_EQ(ramp(a, Appearance::light).onFill, QColor(255, 255, 255)) << rawValue(a).toStdString();
}

TEST(PaletteResolve, FixedAndAccentDerivedFields)
{
    const Palette light = Palette::resolve(Accent::blue, Appearance::light);
    expectColor(light.panel, 255, 255, 255);
    expectColor(light.panelRaised, 255, 255, 255);
    expectColor(light.rowHover, 30, 136, 245, 0.05); // the tint, not the base
    expectColor(light.rowSelected, 10, 94, 207, 0.11);
    expectColor(light.hairline, 11, 16, 32, 0.08);
    expectColor(light.borderStrong, 11, 16, 32, 0.22);
    expectColor(light.textTertiary, 138, 144, 166);
    expectColor(light.accentHairline, 10, 94, 207, 0.28);
    // Light has no accent glow. Only the alpha is checked, since a fully clear colour's channels
    // are never seen.
    EXPECT_EQ(light.accentGlow.alpha(), 0);
    expectColor(light.warn.soft, 217, 119, 6, 0.12);
    expectColor(light.neutral.border, 11, 16, 32, 0.12);
    expectColor(light.panelShadow, 11, 16, 32, 0.10);
    EXPECT_EQ(light.panelShadowRadius, 14);
    EXPECT_EQ(light.panelShadowY, 4);

    const Palette dark = Palette::resolve(Accent::rose, Appearance::dark);
    // Dark hovers with a faint white wash, where light uses the accent's tint. The three colours
    // after it are rose's dark base, (251, 113, 133), at different opacities.
    expectColor(dark.rowHover, 255, 255, 255, 0.04);
    expectColor(dark.rowSelected, 251, 113, 133, 0.16);
    expectColor(dark.focusRing, 251, 113, 133, 0.75);
    expectColor(dark.accentGlow, 251, 113, 133, 0.45);
    expectColor(dark.textPrimary, 233, 235, 245);
    expectColor(dark.danger.onSoft, 252, 165, 165);
    expectColor(dark.info.border, 96, 165, 250, 0.30);
    expectColor(dark.neutral.soft, 255, 255, 255, 0.08);
    // The panel shadow belongs to light: in dark its colour is clear and its radius and offset are
    // 0 as well.
    EXPECT_EQ(dark.panelShadow.alpha(), 0);
    EXPECT_EQ(dark.panelShadowRadius, 0);
    EXPECT_EQ(dark.panelShadowY, 0);
}

TEST(PaletteResolve, SurfacesArePulledTowardTheTintInOklab)
{
    for (Accent a : allAccents) {
        const Palette dark = Palette::resolve(a, Appearance::dark);
        // The last argument is the tint's share, so 0.06 keeps 94% of the neutral canvas. Both
        // sides round the same way, which is why exact equality holds.
        EXPECT_EQ(dark.canvas, mixOklab(QColor(7, 8, 14), tint(a), 0.06));
        EXPECT_EQ(dark.panel, mixOklab(QColor(16, 19, 32), tint(a), 0.07));
        EXPECT_EQ(dark.panelRaised, mixOklab(QColor(23, 27, 43), tint(a), 0.08));
        EXPECT_EQ(dark.panelSunken, mixOklab(QColor(10, 12, 21), tint(a), 0.05));
        const Palette light = Palette::resolve(a, Appearance::light);
        // The light panel and panelRaised have no mix here; the blue case above expects plain
        // white for both.
        EXPECT_EQ(light.canvas, mixOklab(QColor(244, 245, 250), tint(a), 0.05));
        EXPECT_EQ(light.panelSunken, mixOklab(QColor(239, 241, 247), tint(a), 0.04));
        EXPECT_EQ(light.rowSelected, withOpacity(light.accent.base, 0.11));
        EXPECT_EQ(dark.rowSelected, withOpacity(dark.accent.base, 0.16));
        // Sunken is darker than raised in both appearances.
        EXPECT_LT(light.panelSunken.lightness(), light.panelRaised.lightness());
        // lightness() is QColor's HSL lightness, the mean of the largest and smallest channel, not
        // Oklab's. Before tinting, the dark surfaces stand at (10 + 21) / 2 = 15.5 sunken and (23
        // + 43) / 2 = 33 raised.
        EXPECT_LT(dark.panelSunken.lightness(), dark.panelRaised.lightness());
    }
    // The loop would also pass if tint gave one colour for all accents; this shows that the accent
    // really reaches the canvas.
    EXPECT_NE(Palette::resolve(Accent::violet, Appearance::light).canvas,
              Palette::resolve(Accent::amber, Appearance::light).canvas);
}

TEST(PaletteResolve, StatusesDoNotDependOnTheAccent)
{
    for (Appearance appearance : allAppearances) {
        // Violet is the yardstick within one appearance. Light and dark are not compared with each
        // other, as their status colours may differ.
        const Palette first = Palette::resolve(Accent::violet, appearance);
        for (Accent a : allAccents) {
            const Palette p = Palette::resolve(a, appearance);
            EXPECT_EQ(p.ok, first.ok);
            EXPECT_EQ(p.warn, first.warn);
            EXPECT_EQ(p.danger, first.danger);
            EXPECT_EQ(p.info, first.info);
            EXPECT_EQ(p.neutral, first.neutral);
        }
    }
}

TEST(StatusRoleColors, AccentRoleFollowsTheAccentOthersThePaletteSets)
{
    const Palette p = Palette::resolve(Accent::emerald, Appearance::dark);
    EXPECT_EQ(colors(StatusRole::warn, p), p.warn);
    EXPECT_EQ(colors(StatusRole::neutral, p), p.neutral);
    // The accent role has no status set of its own in the palette: its four colours are gathered
    // from the accent ramp and the accent-derived fields.
    const StatusColors accent = colors(StatusRole::accent, p);
    EXPECT_EQ(accent.solid, p.accent.base);
    EXPECT_EQ(accent.soft, p.accentSoft);
    EXPECT_EQ(accent.onSoft, p.accent.onSurface);
    EXPECT_EQ(accent.border, p.accentHairline);
}
