#pragma once
// The sync artwork's geometry and timing: where the cylinders stand for a canvas size, the cycle of a
// moment, and the rules each frame draws by. Pure values, so that a test can check them.

#include <QPointF>
#include <QSizeF>

#include <chrono>
#include <optional>
#include <utility>

namespace pindrel::artwork {

struct Layout {
    QPointF source;
    QPointF target;
    double width = 0;
    double height = 0;
    double floor = 0;
};

Layout layoutFor(QSizeF canvas);

/// The still frame's cycle under reduce motion.
inline constexpr double kStillCycle = 0.18;
/// Seconds since 1 January 2001 00:00:00 UTC divided by the period.
double cycleAt(std::chrono::system_clock::time_point moment, double period);
/// The fractional part.
double phaseOf(double cycle);
/// A cylinder's energy, 0.78 to 1; the two cylinders pulse in opposite phase.
double energy(double phase, bool lead);
/// The fractions of a ribbon its pulse covers, none while the head is at most 0.02.
std::optional<std::pair<double, double>> pulse(double phase, bool upper);
/// A point on the quadratic curve from p0 through control c to p1.
QPointF bezier(QPointF p0, QPointF c, QPointF p1, double t);

} // namespace pindrel::artwork
