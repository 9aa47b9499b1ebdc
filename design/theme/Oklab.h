#pragma once
// Mixing in Oklab: the perceptual space the neutral surfaces are pulled toward the accent in.

#include <QColor>

namespace pindrel {

struct OklabColor {
    double L = 0;
    double a = 0;
    double b = 0;
};

OklabColor toOklab(const QColor& srgb);
/// Back to 8-bit sRGB, each component rounded to the nearest step and clamped into range.
QColor fromOklab(const OklabColor& lab);

/// The opaque colour `from` moved `fraction` of the way to `to` (0 keeps `from`, 1 gives `to`).
QColor mixOklab(const QColor& from, const QColor& to, double fraction);

} // namespace pindrel
