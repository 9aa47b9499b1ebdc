#pragma once
// How different two colours look: CIELAB coordinates and the CIEDE2000 difference between them. A
// difference below about 1 is one most people cannot see.

namespace pindrel {

/// CIELAB under the D65 white point.
struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

/// An sRGB colour with channels from 0 to 1 (values outside are clamped, as the screen does), as it is seen
/// on a screen in the sRGB reference viewing conditions: 1% of the white's light reflects off the screen,
/// so the darkest colours lie closer together than on an ideal black.
Lab labFromSrgb(double r, double g, double b);

/// The CIEDE2000 colour difference.
double colourDifference(const Lab& x, const Lab& y);

} // namespace pindrel
