#pragma once
// Which table pairs the table grid shows.

#include <QString>

#include <array>
#include <optional>

namespace pindrel {

enum class PairFilter { all, selected, problems, unpaired };

/// Every filter in the order they are offered.
inline constexpr std::array kPairFilters{PairFilter::all, PairFilter::selected, PairFilter::problems, PairFilter::unpaired};

/// The raw value, which is also the filter's id: the case name.
QString rawValue(PairFilter filter);
/// Only an exact raw value names a filter.
std::optional<PairFilter> pairFilterFrom(const QString& raw);

} // namespace pindrel
