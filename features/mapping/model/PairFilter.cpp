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
    return {};
}

QString title(PairFilter filter)
{
    switch (filter) {
    case PairFilter::all: return QStringLiteral("All tables");
    case PairFilter::selected: return QStringLiteral("Selected");
    case PairFilter::problems: return QStringLiteral("Problems");
    case PairFilter::unpaired: return QStringLiteral("Unpaired");
    }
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
