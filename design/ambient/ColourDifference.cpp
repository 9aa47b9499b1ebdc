/*
 * Turns sRGB colours into Lab coordinates and measures how far apart two of them look. Conversion
 * runs from channel decoding through a matrix to white-relative XYZ, then a cube-root curve. The
 * difference works on lightness, chroma and hue separately, scales each by how sensitive the eye
 * is there, and joins them into one number. No state is kept between calls.
 */
#include "design/ambient/ColourDifference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pindrel {
namespace {

double linear(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labCurve(double t)
{
    // Both branches meet at this threshold: the cube root of 216/24389 is 6/29, and the line gives
    // (8 + 16) / 116, the same value.
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The hue angle in degrees from 0 to 360; an achromatic colour has hue 0.
double hueAngle(double b, double a)
{
    if (a == 0 && b == 0)
        return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

double pow7Ratio(double c)
{
    // Near 0 for greys, about 0.71 at chroma 25, and close to 1 for vivid colours.
    const double c7 = std::pow(c, 7);
    return std::sqrt(c7 / (c7 + 6103515625.0)); // 25^7
}

} // namespace

Lab labFromSrgb(double r, double g, double b)
{
    const double lr = linear(r);
    const double lg = linear(g);
    const double lb = linear(b);
    constexpr double flare = 0.01;
    // White stays at 1 while black rises to 0.01 / 1.01, so black comes out at an L of about 8.9
    // rather than 0.
    auto seen = [](double relative) { return (relative + flare) / (1.0 + flare); };
    const double x = seen((0.4124564 * lr + 0.3575761 * lg + 0.1804375 * lb) / 0.95047);
    const double y = seen(0.2126729 * lr + 0.7151522 * lg + 0.0721750 * lb);
    const double z = seen((0.0193339 * lr + 0.1191920 * lg + 0.9503041 * lb) / 1.08883);
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double colourDifference(const Lab& x, const Lab& y)
{
    const double meanChroma = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2.0;
    // Stretches a by up to half for near-greys and hardly at all for vivid colours.
    const double g = 0.5 * (1.0 - pow7Ratio(meanChroma));
    const double a1 = (1.0 + g) * x.a;
    const double a2 = (1.0 + g) * y.a;
    const double c1 = std::hypot(a1, x.b);
    const double c2 = std::hypot(a2, y.b);
    const double h1 = hueAngle(x.b, a1);
    const double h2 = hueAngle(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = c2 - c1;
    double dh = 0;
    // A grey has no hue, so a pair with one has no hue difference. Otherwise the shorter way round
    // counts: 350 to 10 gives -340, then 20.
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));

    const double meanL = (x.L + y.L) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    double meanH = h1 + h2;
    // With a grey in the pair its hue is 0, so the sum is already the other colour's hue and must
    // not be halved. Hues 10 and 200 give 210, then 570, then 285, the middle of the shorter arc.
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) > 180)
            meanH += meanH < 360 ? 360 : -360;
        meanH /= 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH))
                     + 0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double rotation = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2));
    const double rc = 2.0 * pow7Ratio(meanC);
    const double l50 = (meanL - 50.0) * (meanL - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    const double rt = -std::sin(radians(2.0 * rotation)) * rc;
    const double l = dL / sl;
    const double c = dC / sc;
    const double h = dH / sh;
    // The cross term may be negative, so the sum is held at zero or above before the root.
    return std::sqrt(std::max(0.0, l * l + c * c + h * h + rt * c * h));
}

} // namespace pindrel
