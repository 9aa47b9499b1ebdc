#pragma once
// Where the columns of a table fall. The header and every row lay their cells out with this one rule, so
// that a row's cells line up with the header's titles.

#include "design/kit/ColumnSpec.h"
#include "design/theme/Metrics.h"

#include <vector>

namespace pindrel {

/// The width of each column in a bar `width` wide: the bar keeps `space5` on both sides, `space5` between
/// neighbours and, when `leadingInset` is positive, that much empty space (and one gap) before the first
/// column. Fixed columns keep their width; the others share what is left equally, never less than 0.
std::vector<double> columnWidths(const std::vector<ColumnSpec>& columns, double width, double leadingInset,
                                 const Metrics& metrics);

} // namespace pindrel
