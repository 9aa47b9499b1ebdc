#pragma once
// Where the columns of a table fall. The header and every row lay their cells out with this one rule, so
// that a row's cells line up with the header's titles.

#include "design/kit/ColumnSpec.h"
#include "design/theme/Metrics.h"

#include <vector>

namespace pindrel {

/// The share of its width a narrowing column keeps at the least; its text elides.
inline constexpr double narrowestShare = 0.6;

/// The width of each column in a bar `width` wide: the bar keeps `space5` on both sides, `space5` between
/// neighbours and, when `leadingInset` is positive, that much empty space (and one gap) before the first
/// column. Fixed columns keep their width, except that narrowing ones give up to 40 % of theirs while the
/// bar is too narrow for every column and the flexible ones' least; the flexible columns share what is
/// left equally, never less than 0. So the columns of actions and states stay in sight while names elide.
std::vector<double> columnWidths(const std::vector<ColumnSpec>& columns, double width, double leadingInset,
                                 const Metrics& metrics);

/// Where each column of `widths` starts in a bar with no leading inset: `space5` in, `space5` apart.
std::vector<double> columnLefts(const std::vector<double>& widths, const Metrics& metrics);

/// The narrowest bar that shows every column: narrowing ones at their least share, flexible ones at their
/// least. A table narrower than that scrolls sideways.
double narrowestTableWidth(const std::vector<ColumnSpec>& columns, double leadingInset, const Metrics& metrics);

} // namespace pindrel
