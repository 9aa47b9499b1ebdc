/*
 * Turns a PairFilter into its text and back; the way back compares against rawValue itself, so
 * both directions share one spelling.
 */
#include "features/mapping/model/PairFilter.h"

namespace pindrel {

QString rawValue(PairFilter filter)
{
    switch (filter) {
    case PairFilter::all: return QStringLiteral("all");
    case PairFilter::selected: return QStringLiteral("selected");
    case PairFilter::problems: return QStringLiteral("problems");
    case PairFilter::unpaired: return QStringLiteral("unpaired");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::optional<PairFilter> pairFilterFrom(const QString& raw)
{
    for (PairFilter f : kPairFilters)
        if (rawValue(f) == raw)
            return f;
    return std::nullopt;
}

} // namespace pindrel
