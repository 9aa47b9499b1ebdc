#include "design/kit/ColumnWidths.h"

#include <algorithm>
#include <cmath>

namespace pindrel {

std::vector<double> columnWidths(const std::vector<ColumnSpec>& columns, double width, double leadingInset,
                                 const Metrics& metrics)
{
    std::vector<double> widths;
    widths.reserve(columns.size());
    double left = std::isfinite(width) ? width - 2 * metrics.space5 : 0.0;
    if (leadingInset > 0)
        left -= leadingInset + metrics.space5;
    if (!columns.empty())
        left -= metrics.space5 * double(columns.size() - 1);
    int flexible = 0;
    for (const ColumnSpec& column : columns) {
        if (column.width)
            left -= std::max(0.0, *column.width);
        else
            ++flexible;
    }
    const double share = flexible > 0 ? std::max(0.0, left / flexible) : 0.0;
    for (const ColumnSpec& column : columns)
        widths.push_back(column.width ? std::max(0.0, *column.width) : share);
    return widths;
}

} // namespace pindrel
