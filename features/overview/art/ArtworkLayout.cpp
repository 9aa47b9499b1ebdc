/*
 * Pure functions from a canvas size or a moment to the numbers the artwork is drawn with: a moment
 * becomes a cycle, its fraction the phase, and the phase drives energy and pulse.
 */
#include "features/overview/art/ArtworkLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pindrel::artwork {

// A 400 by 200 canvas gives cylinders 88 wide and 92 high, centred at y 88.
Layout layoutFor(QSizeF canvas)
{
    const double W = canvas.width();
    const double H = canvas.height();
    const double w = std::min(0.22 * W, 124.0);
    const double h = std::min(0.46 * H, 132.0);
    const double cy = 0.44 * H;
    return {QPointF(0.175 * W, cy), QPointF(0.825 * W, cy), w, h, cy + h / 2 + 0.04 * w};
}

double cycleAt(std::chrono::system_clock::time_point moment, double period)
{
    // 2001-01-01T00:00:00Z on the Unix clock.
    constexpr double kReference = 978307200.0;
    const double seconds = std::chrono::duration<double>(moment.time_since_epoch()).count() - kReference;
    return seconds / period;
}

double phaseOf(double cycle) { return cycle - std::trunc(cycle); }

double energy(double phase, bool lead)
{
    const double k = lead ? 0.0 : 0.5;
    return 0.78 + 0.22 * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * (phase + k)));
}

std::optional<std::pair<double, double>> pulse(double phase, bool upper)
{
    const double p = upper ? phase : phaseOf(phase + 0.5);
    if (p <= 0.02)
        return std::nullopt;
    return std::pair{std::max(p - 0.16, 0.0), p};
}

QPointF bezier(QPointF p0, QPointF c, QPointF p1, double t)
{
    const double u = 1 - t;
    return u * u * p0 + 2 * t * u * c + t * t * p1;
}

} // namespace pindrel::artwork
