/*
 * Builds the full colour set for one accent and one appearance from constant tables and two
 * operations: an Oklab blend toward the accent's tint for opaque surfaces, and a lowered alpha for
 * overlays, lines and soft fills. Palette::resolve picks the accent's ramp first, then passes the
 * half-filled palette to the light or dark resolver, which derives further colours from that ramp.
 * The result depends on the two arguments alone.
 */
#include "design/theme/Palette.h"

#include "design/theme/Oklab.h"

namespace pindrel {
namespace {

const QColor white = rgb(255, 255, 255);
const QColor black = rgb(0, 0, 0);
const QColor clear = QColor(0, 0, 0, 0);
// The dark ink that light mode thins for its lines, its neutral status and its panel shadow; dark
// mode thins white for its lines and neutral status instead.
const QColor lightLine = rgb(11, 16, 32);

// All six parameters have the same type, so a swapped pair still compiles; keep them in the field
// order of AccentRamp.
AccentRamp makeRamp(QColor base, QColor onSurface, QColor fill, QColor fillHover, QColor fillPressed, QColor onFill)
{
    return {base, onSurface, fill, fillHover, fillPressed, onFill};
}

// The faint background and the outline are the solid colour at reduced alpha, so they follow it
// when it changes. The text colour is passed separately because it has to be read on top of that
// background.
StatusColors status(QColor solid, double softOpacity, QColor onSoft, double borderOpacity)
{
    return {solid, withOpacity(solid, softOpacity), onSoft, withOpacity(solid, borderOpacity)};
}

// Needs p.accent to be filled already, since selection, focus ring and accent overlays are derived
// from its base.
void resolveLight(Palette& p, Accent accent)
{
    // Two accent colours are in play: the tint is the same in both appearances and only shades
    // surfaces and hover, while the base comes from the ramp for this appearance. Violet has tint
    // (124, 92, 255) but a light base of (109, 74, 255).
    const QColor t = tint(accent);
    const QColor base = p.accent.base;
    // A fraction of 0.05 moves the grey a twentieth of the way to the tint, enough to hint at the
    // accent without losing the neutral look.
    p.canvas = mixOklab(rgb(244, 245, 250), t, 0.05);
    p.panel = white;
    p.panelRaised = white;
    p.panelSunken = mixOklab(rgb(239, 241, 247), t, 0.04);
    p.rowHover = withOpacity(t, 0.05);
    p.rowSelected = withOpacity(base, 0.11);
    p.rowStripe = withOpacity(black, 0.015);
    p.hairline = withOpacity(lightLine, 0.08);
    p.border = withOpacity(lightLine, 0.13);
    p.borderStrong = withOpacity(lightLine, 0.22);
    p.focusRing = withOpacity(base, 0.55);
    p.textPrimary = rgb(19, 23, 38);
    p.textSecondary = rgb(85, 92, 116);
    p.textTertiary = rgb(138, 144, 166);
    p.accentSoft = withOpacity(base, 0.10);
    p.accentHairline = withOpacity(base, 0.28);
    // The glow is drawn in dark only; here it is fully transparent rather than left as an invalid
    // QColor.
    p.accentGlow = clear;
    p.ok = status(rgb(5, 150, 105), 0.11, rgb(4, 108, 78), 0.26);
    p.warn = status(rgb(217, 119, 6), 0.12, rgb(146, 64, 14), 0.26);
    p.danger = status(rgb(220, 38, 38), 0.10, rgb(162, 27, 27), 0.24);
    p.info = status(rgb(37, 99, 235), 0.10, rgb(29, 78, 216), 0.24);
    // Written out instead of going through status(), because its background and outline come from
    // the line ink and not from its own solid grey.
    p.neutral = {rgb(107, 114, 128), withOpacity(lightLine, 0.06), rgb(75, 81, 98), withOpacity(lightLine, 0.12)};
    p.panelShadow = withOpacity(lightLine, 0.10);
    p.panelShadowRadius = 14;
    p.panelShadowY = 4;
}

// Like resolveLight, this relies on p.accent being set beforehand.
void resolveDark(Palette& p, Accent accent)
{
    const QColor t = tint(accent);
    const QColor base = p.accent.base;
    p.canvas = mixOklab(rgb(7, 8, 14), t, 0.06);
    // The pull toward the tint grows with elevation, from 0.05 for sunken through 0.07 for panel
    // to 0.08 for raised, so higher surfaces are both lighter and more coloured. In light mode
    // panel and raised are plain white instead.
    p.panel = mixOklab(rgb(16, 19, 32), t, 0.07);
    p.panelRaised = mixOklab(rgb(23, 27, 43), t, 0.08);
    p.panelSunken = mixOklab(rgb(10, 12, 21), t, 0.05);
    p.rowHover = withOpacity(white, 0.04);
    p.rowSelected = withOpacity(base, 0.16);
    p.rowStripe = withOpacity(white, 0.015);
    p.hairline = withOpacity(white, 0.07);
    p.border = withOpacity(white, 0.11);
    p.borderStrong = withOpacity(white, 0.18);
    p.focusRing = withOpacity(base, 0.75);
    p.textPrimary = rgb(233, 235, 245);
    p.textSecondary = rgb(154, 160, 188);
    p.textTertiary = rgb(102, 108, 140);
    p.accentSoft = withOpacity(base, 0.15);
    p.accentHairline = withOpacity(base, 0.35);
    p.accentGlow = withOpacity(base, 0.45);
    p.ok = status(rgb(52, 211, 153), 0.14, rgb(110, 231, 183), 0.30);
    p.warn = status(rgb(251, 191, 36), 0.14, rgb(252, 211, 77), 0.30);
    p.danger = status(rgb(248, 113, 113), 0.14, rgb(252, 165, 165), 0.30);
    p.info = status(rgb(96, 165, 250), 0.14, rgb(147, 197, 253), 0.30);
    p.neutral = {rgb(139, 147, 176), withOpacity(white, 0.08), rgb(184, 191, 214), withOpacity(white, 0.14)};
    // No shadow in dark: the colour is transparent and both sizes are zero, while the surfaces
    // differ by lightness instead.
    p.panelShadow = clear;
    p.panelShadowRadius = 0;
    p.panelShadowY = 0;
}

} // namespace

// Multiplies the alpha instead of replacing it: a colour at 0.5 with opacity 0.5 ends at 0.25, and
// a fully transparent one stays so. The colour is taken by value, so the caller's copy is
// untouched.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QColor tint(Accent accent)
{
    switch (accent) {
    case Accent::violet: return rgb(124, 92, 255);
    case Accent::blue: return rgb(30, 136, 245);
    case Accent::cyan: return rgb(34, 211, 238);
    case Accent::emerald: return rgb(16, 185, 129);
    case Accent::amber: return rgb(245, 158, 11);
    case Accent::rose: return rgb(251, 113, 133);
    case Accent::slate: return rgb(100, 116, 139);
    }
    // Reached only by a value that matches no case; the result is an invalid QColor.
    return {};
}

AccentRamp ramp(Accent accent, Appearance appearance)
{
    // Each light case returns, so only an accent that matches none of them would fall through to
    // the dark switch and then to the empty ramp.
    if (appearance == Appearance::light) {
        switch (accent) {
        case Accent::violet: return makeRamp(rgb(109, 74, 255), rgb(76, 43, 214), rgb(109, 74, 255), rgb(91, 55, 240), rgb(76, 43, 214), white);
        case Accent::blue: return makeRamp(rgb(10, 94, 207), rgb(1, 80, 188), rgb(10, 94, 207), rgb(1, 80, 188), rgb(1, 68, 158), white);
        // For cyan, emerald and amber the light fill is darker than the base, since the text on it
        // is white.
        case Accent::cyan: return makeRamp(rgb(8, 145, 178), rgb(14, 116, 144), rgb(14, 116, 144), rgb(17, 126, 156), rgb(21, 94, 117), white);
        case Accent::emerald: return makeRamp(rgb(5, 150, 105), rgb(4, 120, 87), rgb(4, 120, 87), rgb(5, 132, 96), rgb(6, 95, 70), white);
        case Accent::amber: return makeRamp(rgb(217, 119, 6), rgb(146, 64, 14), rgb(180, 83, 9), rgb(163, 74, 8), rgb(146, 64, 14), white);
        case Accent::rose: return makeRamp(rgb(225, 29, 72), rgb(190, 18, 60), rgb(225, 29, 72), rgb(190, 18, 60), rgb(159, 18, 57), white);
        case Accent::slate: return makeRamp(rgb(71, 85, 105), rgb(51, 65, 85), rgb(71, 85, 105), rgb(51, 65, 85), rgb(30, 41, 59), white);
        }
    }
    // In dark, hovering lightens the fill and pressing darkens it. Violet and blue use a fill
    // deeper than their base to carry white text; the other five fill with the base itself and put
    // a near-black shade on it.
    switch (accent) {
    case Accent::violet: return makeRamp(rgb(124, 92, 255), rgb(155, 132, 255), rgb(110, 76, 245), rgb(118, 84, 250), rgb(91, 54, 230), white);
    case Accent::blue: return makeRamp(rgb(33, 150, 252), rgb(108, 180, 255), rgb(10, 94, 207), rgb(16, 104, 218), rgb(1, 80, 188), white);
    case Accent::cyan: return makeRamp(rgb(34, 211, 238), rgb(103, 232, 249), rgb(34, 211, 238), rgb(75, 224, 247), rgb(15, 182, 208), rgb(4, 34, 42));
    case Accent::emerald: return makeRamp(rgb(16, 185, 129), rgb(110, 231, 183), rgb(16, 185, 129), rgb(52, 211, 153), rgb(11, 162, 113), rgb(2, 44, 30));
    case Accent::amber: return makeRamp(rgb(245, 158, 11), rgb(252, 211, 77), rgb(245, 158, 11), rgb(251, 191, 36), rgb(217, 119, 6), rgb(43, 26, 2));
    case Accent::rose: return makeRamp(rgb(251, 113, 133), rgb(253, 164, 175), rgb(251, 113, 133), rgb(253, 164, 175), rgb(238, 76, 110), rgb(46, 5, 16));
    case Accent::slate: return makeRamp(rgb(148, 163, 184), rgb(203, 213, 225), rgb(148, 163, 184), rgb(203, 213, 225), rgb(124, 139, 163), rgb(11, 18, 32));
    }
    return {};
}

// The ramp must be stored before either resolver runs, because both read p.accent.base. Any
// appearance other than light is resolved as dark.
Palette Palette::resolve(Accent accent, Appearance appearance)
{
    Palette p;
    p.appearance = appearance;
    p.accent = ramp(accent, appearance);
    if (appearance == Appearance::light)
        resolveLight(p, accent);
    else
        resolveDark(p, accent);
    return p;
}

} // namespace pindrel
