/*
 * Converts colours between 8-bit sRGB and Oklab and blends two of them there. A blend takes both
 * ends to Oklab, moves along the straight line between them and converts back. Alpha is not
 * carried through, so results are opaque.
 */
#include "design/theme/Oklab.h"

#include <algorithm>
#include <cmath>

namespace pindrel {
namespace {

double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Negative input takes the linear branch, which matters because a fractional power of a negative
// number is NaN.
double toGamma(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Clamping comes first because an Oklab point can lie outside what sRGB can show; 1.02 becomes 255
// and -0.01 becomes 0.
int toByte(double c)
{
    return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
}

} // namespace

OklabColor toOklab(const QColor& srgb)
{
    const QColor c = srgb.toRgb();
    const double r = toLinear(c.red() / 255.0);
    const double g = toLinear(c.green() / 255.0);
    const double b = toLinear(c.blue() / 255.0);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

QColor fromOklab(const OklabColor& lab)
{
    // Cubing undoes the cube roots taken in toOklab, and an odd power keeps the sign of a negative
    // value.
    const double l = std::pow(lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double b = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    return QColor(toByte(toGamma(r)), toByte(toGamma(g)), toByte(toGamma(b)));
}

// The fraction is not clamped: 0.05 between L 1.0 and 0.0 gives 0.95, while a value outside 0 to 1
// runs past an end.
QColor mixOklab(const QColor& from, const QColor& to, double fraction)
{
    const OklabColor x = toOklab(from);
    const OklabColor y = toOklab(to);
    return fromOklab({x.L + (y.L - x.L) * fraction, x.a + (y.a - x.a) * fraction, x.b + (y.b - x.b) * fraction});
}

} // namespace pindrel
