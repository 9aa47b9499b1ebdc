/*
 * Finds runs by id and project, and the tables inside a comparison by source table name, throwing
 * a 404 ApiFailure when there is no match. The results are references into the state or entry
 * passed in, so they hold only while that element stays in place.
 */
#include "engine/runs/RunLookup.h"

#include "engine/routing/Reply.h"

namespace pindrel::engine {
namespace {

// One template serves both forms of each lookup: a const list yields a const entry, a mutable one
// an entry the caller can change.
template <class List>
auto& requireRun(List& list, const std::string& id, const std::string& project, const char* code,
              const std::string& what)
{
    for (auto& e : list)
        if (e.record.runID == id && e.project == project)
            return e;
    throw ApiFailure(404, code, "No " + what + " has the id " + id + ".");
}

} // namespace

ComparisonEntry& requireComparison(EngineState& state, const std::string& id, const std::string& project)
{
    return requireRun(state.comparisons, id, project, "run_not_found", "comparison");
}

const ComparisonEntry& requireComparison(const EngineState& state, const std::string& id, const std::string& project)
{
    return requireRun(state.comparisons, id, project, "run_not_found", "comparison");
}

ReconciliationEntry& requireReconciliation(EngineState& state, const std::string& id, const std::string& project)
{
    return requireRun(state.reconciliations, id, project, "run_not_found", "reconciliation");
}

const ReconciliationEntry& requireReconciliation(const EngineState& state, const std::string& id,
                                                 const std::string& project)
{
    return requireRun(state.reconciliations, id, project, "run_not_found", "reconciliation");
}

const ComparisonTable& requireComparedTable(const ComparisonEntry& entry, const std::string& table)
{
    // A comparison without a table list ends in the same 404 as an unknown name.
    if (entry.record.tables)
        for (const auto& t : *entry.record.tables)
            if (t.sourceTable == table)
                return t;
    throw ApiFailure(404, "table_not_found", "The comparison has no table " + table + ".");
}

const ComparedTableShape& requireShape(const ComparisonEntry& entry, const std::string& table)
{
    for (const auto& s : entry.extra.shapes)
        if (s.sourceTable == table)
            return s;
    throw ApiFailure(404, "table_not_found", "The comparison has no table " + table + ".");
}

} // namespace pindrel::engine
