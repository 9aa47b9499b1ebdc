#pragma once
// Drawing of the window backgrounds: the canvas with one decorative layer from the accent's tint, blended
// additively. Pure functions of their inputs, so they can be measured and checked without a window.

#include "design/ambient/ColourDifference.h"
#include "design/theme/Look.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <array>

namespace pindrel {

struct AmbientInputs {
    Ambience ambience = Ambience::none;
    QColor canvas;
    QColor tint;
    double strength = 1.0; ///< 1 in dark, 0.35 in light
    QColor line;           ///< the grid's line colour
};

/// 1.0 in dark, 0.35 in light.
double ambientStrength(Appearance appearance);

/// The same colour with its hue turned by a tenth of a turn.
QColor hueRotated(const QColor& color);

/// The aurora's drift at time `t` (seconds since 2001-01-01 00:00:00 UTC); the phase is taken in double
/// precision, the offsets in single precision. Repeats exactly every 40 seconds.
struct AuroraDrift {
    float dx = 0;
    float dy = 0;
    friend bool operator==(const AuroraDrift&, const AuroraDrift&) = default;
};
AuroraDrift auroraDrift(double t);

/// The mesh's nine points (unit coordinates) and colours, row by row from the top left.
std::array<QPointF, 9> auroraPoints(AuroraDrift drift);
std::array<QColor, 9> auroraColors(const QColor& tint, double strength);

/// A premultiplied colour with channels from 0 to 1, added to what lies below (plus-lighter).
struct Glow {
    float r = 0, g = 0, b = 0;
};

/// The aurora's smoothed 3 × 3 mesh at one moment, read at any unit position.
class AuroraField {
public:
    AuroraField(const AmbientInputs& in, double t);
    Glow at(double x, double y) const;

private:
    std::array<QPointF, 9> shift_;
    std::array<Glow, 9> premul_;
};

/// What the aurora shows at one moment: the glow and the window's colour (the canvas with the glow added)
/// at points spread far finer than the mesh's features.
class AuroraLook {
public:
    AuroraLook(const AmbientInputs& in, double t);
    /// The largest change of any colour channel of the glow at any point, in 8-bit colour levels.
    double levels(const AuroraLook& other) const;
    /// The largest CIEDE2000 difference of the window's colour at any point.
    double difference(const AuroraLook& other) const;

    static constexpr int across = 24;
    static constexpr int down = 16;

private:
    static constexpr std::size_t count = (across + 1) * (down + 1);
    std::array<Glow, count> glow_;
    std::array<Lab, count> seen_;
};

/// The largest change of any colour channel of the aurora between times `from` and `to`, in 8-bit colour
/// levels.
double auroraChange(const AmbientInputs& in, double from, double to);

/// A redraw must change some colour by at least one level, the smallest step an 8-bit screen shows (the
/// dither already mixes neighbouring levels)...
constexpr double auroraVisibleStep = 1.0;

/// ...and by enough to be seen: a change below one CIEDE2000 unit is one most people cannot see, and a
/// drift in steps this size looks smooth. One level is 0.2 to 0.6 of a unit here, least in the dark colours.
/// Redrawing the window costs a whole frame, so the aurora is redrawn only as its colours move this far.
constexpr double auroraSeenStep = 0.8;

/// Whether the aurora changed visibly between two looks, by both measures above.
bool auroraMovedVisibly(const AuroraLook& from, const AuroraLook& to);

/// When the frame after one drawn at `from` is due: the last moment, in whole steps of `step` seconds,
/// before the aurora has changed visibly since `from`; at least one step and at most `longest` seconds on.
double nextAuroraFrame(const AmbientInputs& in, double from, double step, double longest);

/// The dither threshold (0 to 1) of a device pixel: interleaved gradient noise, a fixed and even spread that
/// turns the 8-bit steps of a wide, faint gradient into fine grain. The aurora's shader uses the same.
/// Inline, as it is drawn for every pixel of a picture; pixels are never at negative positions, where
/// truncating is the floor (one instruction, where std::floor is a call into the maths library).
inline float ditherGrain(int x, int y)
{
    const float f = 0.06711056f * float(x) + 0.00583715f * float(y);
    const float g = 52.9829189f * (f - static_cast<float>(static_cast<int>(f)));
    return g - static_cast<float>(static_cast<int>(g));
}

/// A channel from 0 to 1 quantised to 0..255 with the pixel's dither threshold.
inline int ditheredLevel(float value, float grain)
{
    const float level = value * 255.0f + grain;
    return level <= 0.0f ? 0 : level >= 255.0f ? 255 : static_cast<int>(level);
}

/// Vertical then horizontal lines `spacing` apart from the top left corner, including a line on the far
/// edge when the extent is an exact multiple.
QPainterPath blueprintPath(QSizeF size, double spacing);

constexpr double blueprintSpacing = 28.0;

/// The whole background at `pixelSize` device pixels, `dpr` device pixels per point; `t` places the aurora.
/// Gradients are dithered to 8 bits.
QImage renderAmbient(const AmbientInputs& in, QSize pixelSize, double dpr, double t);

/// Seconds since 2001-01-01 00:00:00 UTC.
double referenceSeconds();

} // namespace pindrel
