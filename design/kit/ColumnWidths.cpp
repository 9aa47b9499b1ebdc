/*
 * Divides a bar's width among table columns of three kinds: rigid ones, ones that may narrow, and
 * flexible ones without a width of their own. `needsOf` sums what each kind wants and `gaps` what
 * the margins and spacing take. `columnWidths` and `narrowestTableWidth` both build on these two,
 * so a bar of exactly the narrowest width leaves the flexible columns their summed least, which
 * they split equally.
 */
#include "design/kit/ColumnWidths.h"

#include <algorithm>
#include <cmath>

namespace pindrel {

namespace {

// The bar's own margins and the gaps between its columns.
double gaps(size_t count, double leadingInset, const Metrics& metrics)
{
    double total = 2 * metrics.space5;
    if (leadingInset > 0)
        total += leadingInset + metrics.space5;
    // One gap fewer than columns. The check matters because `count` is unsigned and 0 - 1 would
    // wrap round to a huge number.
    if (count > 0)
        total += metrics.space5 * double(count - 1);
    return total;
}

struct Needs {
    double rigid = 0;      // fixed columns that keep their width
    double narrowable = 0; // fixed columns that may narrow
    double least = 0;      // what the flexible columns need at the least
    int flexible = 0;
};

Needs needsOf(const std::vector<ColumnSpec>& columns)
{
    Needs needs;
    for (const ColumnSpec& column : columns) {
        if (!column.width) {
            ++needs.flexible;
            needs.least += column.least;
        } else if (column.narrows) {
            needs.narrowable += std::max(0.0, *column.width);
        } else {
            needs.rigid += std::max(0.0, *column.width);
        }
    }
    return needs;
}

} // namespace

std::vector<double> columnWidths(const std::vector<ColumnSpec>& columns, double width, double leadingInset,
                                 const Metrics& metrics)
{
    std::vector<double> widths;
    widths.reserve(columns.size());
    // An infinite or NaN width counts as no room: flexible columns get 0 and narrowing ones their
    // narrowest share.
    const double room = std::isfinite(width) ? width - gaps(columns.size(), leadingInset, metrics) : 0.0;
    const Needs needs = needsOf(columns);
    double fit = 1;
    // With 200 rigid, 100 least and 200 narrowable, a room of 460 gives 160 / 200 = 0.8. A room of
    // 400 gives 0.5, which is raised to 0.6 and leaves the flexible columns 80 instead of 100.
    if (needs.narrowable > 0)
        fit = std::clamp((room - needs.rigid - needs.least) / needs.narrowable, narrowestShare, 1.0);
    const double left = room - needs.rigid - needs.narrowable * fit;
    const double share = needs.flexible > 0 ? std::max(0.0, left / needs.flexible) : 0.0;
    for (const ColumnSpec& column : columns) {
        if (!column.width)
            widths.push_back(share);
        else
            widths.push_back(std::max(0.0, *column.width) * (column.narrows ? fit : 1.0));
    }
    return widths;
}

std::vector<double> columnLefts(const std::vector<double>& widths, const Metrics& metrics)
{
    std::vector<double> lefts;
    lefts.reserve(widths.size());
    double x = metrics.space5;
    for (const double w : widths) {
        lefts.push_back(x);
        x += w + metrics.space5;
    }
    return lefts;
}

double narrowestTableWidth(const std::vector<ColumnSpec>& columns, double leadingInset, const Metrics& metrics)
{
    const Needs needs = needsOf(columns);
    return gaps(columns.size(), leadingInset, metrics) + needs.rigid + needs.narrowable * narrowestShare
           + needs.least;
}

} // namespace pindrel
