/*
 * Finds projects, connections, plans and runs in the engine state by id, or throws a 404 that
 * names the id. Each state lookup exists in a changing and a read-only overload, and both call one
 * template that searches the list through a const view. The entry found passes through handOut,
 * which marks it as changed only when the list is mutable. Pick the const overload where nothing
 * is to be modified. The references returned point into the state, so they should not be kept
 * beyond the read or write that supplied it.
 */
#include "engine/routes/Lookup.h"

#include <type_traits>
#include <utility>

namespace pindrel::engine {
namespace {

// The entry found, to change when the list may change (and then marked as changed), else to read.
template <class L, class E>
auto& handOut(L& list, const E& e)
{
    // Has to be decided at compile time: a plain if would also compile the touch call for a const
    // list.
    if constexpr (std::is_const_v<L>)
        return e;
    else
        return list.touch(e);
}

// One body for the changing and the read-only lookup: `State` is either constness.
template <class State>
auto& projectIn(State& state, const std::string& id)
{
    // The const view keeps the search itself free of change marking; only the match is handed out
    // through touch.
    for (const auto& p : std::as_const(state.projects))
        if (p.id == id)
            return handOut(state.projects, p);
    throw ApiFailure(404, "project_not_found", "No project has the id " + id + ".");
}

template <class State>
auto& connectionIn(State& state, const std::string& id)
{
    for (const auto& c : std::as_const(state.connections))
        if (c.record.id == id)
            return handOut(state.connections, c);
    throw ApiFailure(404, "connection_not_found", "No connection has the id " + id + ".");
}

// A null project accepts a plan of any project. Otherwise the project has to match too, and a plan
// of another project gives the same message as an id that does not exist.
template <class State>
auto& planIn(State& state, const std::string& id, const std::string* project)
{
    for (const auto& p : std::as_const(state.plans))
        if (p.record.id == id && (!project || p.project == *project))
            return handOut(state.plans, p);
    throw ApiFailure(404, "plan_not_found", "No plan has the id " + id + ".");
}

// Snapshots are found by their run id, with no project check.
template <class State>
auto& snapshotIn(State& state, const std::string& id)
{
    for (const auto& e : std::as_const(state.snapshots))
        if (e.record.runID == id)
            return handOut(state.snapshots, e);
    throw ApiFailure(404, "run_not_found", "No snapshot run has the id " + id + ".");
}

// Takes the list rather than the state, so comparisons and reconciliations share it; `what` only
// fills in the error text, as in "No comparison has the id 7."
template <class List>
auto& runIn(List& list, const std::string& id, const std::string& project, const std::string& what)
{
    for (const auto& e : std::as_const(list))
        if (e.record.runID == id && e.project == project)
            return handOut(list, e);
    throw ApiFailure(404, "run_not_found", "No " + what + " has the id " + id + ".");
}

} // namespace

// The constness of the argument selects the overload, and through it the template instance. In a
// write callback the state is mutable, so even a lookup made only to check existence marks the
// entry.
DaemonProject& requireProject(EngineState& state, const std::string& id) { return projectIn(state, id); }
const DaemonProject& requireProject(const EngineState& state, const std::string& id) { return projectIn(state, id); }

Entry<DaemonConnection>& requireConnection(EngineState& state, const std::string& id)
{
    return connectionIn(state, id);
}

const Entry<DaemonConnection>& requireConnection(const EngineState& state, const std::string& id)
{
    return connectionIn(state, id);
}

Entry<SavedPlan>& requirePlan(EngineState& state, const std::string& id) { return planIn(state, id, nullptr); }

const Entry<SavedPlan>& requirePlan(const EngineState& state, const std::string& id)
{
    return planIn(state, id, nullptr);
}

Entry<SavedPlan>& requirePlan(EngineState& state, const std::string& id, const std::string& project)
{
    // The address is used only during the call, so pointing at the caller's string is enough.
    return planIn(state, id, &project);
}

const Entry<SavedPlan>& requirePlan(const EngineState& state, const std::string& id, const std::string& project)
{
    return planIn(state, id, &project);
}

SnapshotEntry& requireSnapshot(EngineState& state, const std::string& id) { return snapshotIn(state, id); }
const SnapshotEntry& requireSnapshot(const EngineState& state, const std::string& id) { return snapshotIn(state, id); }

ComparisonEntry& requireComparison(EngineState& state, const std::string& id, const std::string& project)
{
    return runIn(state.comparisons, id, project, "comparison");
}

const ComparisonEntry& requireComparison(const EngineState& state, const std::string& id, const std::string& project)
{
    return runIn(state.comparisons, id, project, "comparison");
}

ReconciliationEntry& requireReconciliation(EngineState& state, const std::string& id, const std::string& project)
{
    return runIn(state.reconciliations, id, project, "reconciliation");
}

const ReconciliationEntry& requireReconciliation(const EngineState& state, const std::string& id,
                                                 const std::string& project)
{
    return runIn(state.reconciliations, id, project, "reconciliation");
}

// A comparison whose record holds no table list yet answers the same 404 as one that lacks this
// table. Tables are matched by source name only, not by target name.
const ComparisonTable& requireComparedTable(const ComparisonEntry& entry, const std::string& table)
{
    if (entry.record.tables)
        for (const auto& t : *entry.record.tables)
            if (t.sourceTable == table)
                return t;
    throw ApiFailure(404, "table_not_found", "The comparison has no table " + table + ".");
}

// Shapes are kept in the entry's extra part, apart from the record's tables, so a table found by
// one lookup is not thereby known to the other.
const ComparedTableShape& requireShape(const ComparisonEntry& entry, const std::string& table)
{
    for (const auto& s : entry.extra.shapes)
        if (s.sourceTable == table)
            return s;
    throw ApiFailure(404, "table_not_found", "The comparison has no table " + table + ".");
}

} // namespace pindrel::engine
