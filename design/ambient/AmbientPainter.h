#pragma once
// Drawing of the window backgrounds: the canvas with one decorative layer from the accent's tint, blended
// additively. Pure functions of their inputs, so they can be measured and checked without a window.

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

/// Vertical then horizontal lines `spacing` apart from the top left corner, including a line on the far
/// edge when the extent is an exact multiple.
QPainterPath blueprintPath(QSizeF size, double spacing);

constexpr double blueprintSpacing = 28.0;
/// The aurora is smooth enough to be drawn at this fraction of the window's resolution and scaled up.
constexpr int auroraDownscale = 4;

/// The whole background at `pixelSize` device pixels, `dpr` device pixels per point; `t` places the aurora.
QImage renderAmbient(const AmbientInputs& in, QSize pixelSize, double dpr, double t);

/// Seconds since 2001-01-01 00:00:00 UTC.
double referenceSeconds();

} // namespace pindrel
