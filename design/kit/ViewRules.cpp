/*
 * Decides what the shared views display: pill roles, fill widths, percentages, symbols and mixed
 * colours. The fill width, the percentage and mix() all pass their amount through
 * progressFraction(), so they treat out-of-range and non-finite input alike.
 */
#include "design/kit/ViewRules.h"

#include <algorithm>
#include <cmath>

namespace pindrel {

StatusRole countPillRole(qint64 count, StatusRole role)
{
    // A zero count with `danger` turns neutral, while zero with `ok` keeps its role, as does a
    // negative count.
    return count == 0 && role != StatusRole::ok ? StatusRole::neutral : role;
}

QString countText(qint64 count) { return QString::number(count); }

double progressFraction(double fraction)
{
    // Tested before clamping, because NaN would pass through clamp unchanged; infinity also gives
    // 0, not a full bar.
    if (!std::isfinite(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

double progressFillWidth(double fraction, double barWidth)
{
    const double share = progressFraction(fraction);
    // The negated comparison also catches a NaN width, which `barWidth <= 0` would let through.
    if (share == 0 || !(barWidth > 0))
        return 0;
    // On a bar 200 wide, 0.01 gives 2 and is raised to 4; on a bar 3 wide the outer limit keeps
    // the stub at 3.
    return std::min(barWidth, std::max(4.0, share * barWidth));
}

QString percentText(double fraction)
{
    // Rounds to the nearest whole number, so 0.996 already reads "100%" and 0.004 reads "0%"
    // although the bar shows its stub.
    return QString::number(std::lround(progressFraction(fraction) * 100)) + QLatin1Char('%');
}

double haloOpacity(Appearance appearance) { return appearance == Appearance::dark ? 0.35 : 0.2; }

QString calloutSymbol(StatusRole role)
{
    switch (role) {
    case StatusRole::ok: return QStringLiteral("checkmark.seal.fill");
    case StatusRole::warn: return QStringLiteral("exclamationmark.triangle.fill");
    case StatusRole::danger: return QStringLiteral("exclamationmark.octagon.fill");
    case StatusRole::info:
    case StatusRole::neutral:
    case StatusRole::accent: break;
    }
    return QStringLiteral("info.circle.fill");
}

QString checkRowSymbol(StatusRole role)
{
    return role == StatusRole::ok ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.circle.fill");
}

QString featureChipSymbol(StatusRole role, const QString& given)
{
    if (!given.isEmpty())
        return given;
    return role == StatusRole::ok ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("clock.fill");
}

bool showsSupportLink(StatusRole role, bool reportable, bool hasReporter)
{
    return role == StatusRole::danger && reportable && hasReporter;
}

QColor ViewRules::mix(const QColor& from, const QColor& to, double t) const
{
    const double k = progressFraction(t);
    // Both ends are brought to RGB first, so that colours given in another model mix by the same
    // channels. Red 0.2 moved halfway to 0.6 gives 0.4, and alpha moves likewise.
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * k), float(a.greenF() + (b.greenF() - a.greenF()) * k),
                            float(a.blueF() + (b.blueF() - a.blueF()) * k),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * k));
}

} // namespace pindrel
