/*
 * Converts a table pair with its columns and warnings to and from JSON, counts what the mapping
 * summary needs, and hashes the whole pair. The counts are worked out on each call from the
 * current lists, so they follow edits made in place. They ignore `selected`;
 * `MappingSummary::counting` applies that condition.
 */
#include "records/mapping/TablePair.h"

#include "records/mapping/RecordHash.h"

#include <algorithm>

namespace pindrel {
namespace {

std::int64_t countSeverity(const std::optional<std::vector<MappingWarning>>& warnings, WarningSeverity severity)
{
    // An absent list counts as zero, the same as an empty one, and must be ruled out before the
    // optional is dereferenced.
    if (!warnings)
        return 0;
    return std::ranges::count_if(*warnings, [severity](const MappingWarning& w) { return w.severity == severity; });
}

} // namespace

std::int64_t TablePair::errorCount() const { return countSeverity(warnings, WarningSeverity::error); }

std::int64_t TablePair::warnCount() const { return countSeverity(warnings, WarningSeverity::warn); }

std::int64_t TablePair::includedColumnCount() const
{
    return std::ranges::count_if(columns, [](const ColumnPair& c) { return c.included; });
}

TablePair TablePair::fromJson(const json::Object& o)
{
    TablePair p;
    p.selected = o.req<bool>("selected");
    p.filter = o.req<std::string>("filter");
    p.columns = o.req<std::vector<ColumnPair>>("columns");
    // Read with `opt` so that an absent list stays distinct from an empty one, a difference that
    // equality and the hash also keep.
    p.warnings = o.opt<std::vector<MappingWarning>>("warnings");
    p.sourceTable = o.req<std::string>("source_table");
    p.targetTable = o.req<std::string>("target_table");
    p.rowEstimate = o.req<std::int64_t>("row_estimate");
    return p;
}

json::Json TablePair::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "selected", selected);
    json::put(o, "filter", filter);
    json::put(o, "columns", columns);
    json::put(o, "warnings", warnings);
    json::put(o, "source_table", sourceTable);
    json::put(o, "target_table", targetTable);
    json::put(o, "row_estimate", rowEstimate);
    return o;
}

} // namespace pindrel

std::size_t std::hash<pindrel::TablePair>::operator()(const pindrel::TablePair& p) const noexcept
{
    // Columns and warnings are hashed element by element through their own `std::hash`, so the
    // cost grows with both lists and their order matters. An absent warnings list mixes in 0, an
    // empty one 1 and then its length 0.
    return pindrel::hashing::of(p.sourceTable, p.targetTable, p.selected, p.filter, p.columns, p.warnings,
                                p.rowEstimate);
}
