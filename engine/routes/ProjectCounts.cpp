/*
 * Counts the connections, plans and runs of projects and makes short texts that tell whether an
 * answer written with those counts still holds. One walk over the records serves both the count of
 * all projects and that of a single one, so the two agree on what is counted.
 */
#include "engine/routes/ProjectCounts.h"

#include <charconv>

namespace pindrel::engine {
namespace {

using Count = std::int64_t ProjectCounts::*;

// Calls `add(project, count)` for every record that a project's counts take in, with the count it adds to.
template <class F>
void eachCounted(const EngineState& state, F&& add)
{
    for (const auto& e : state.connections)
        add(e.project, &ProjectCounts::connections);
    for (const auto& e : state.plans)
        add(e.project, &ProjectCounts::plans);
    // Snapshots, comparisons and reconciliations share one count: 2, 1 and 1 of them make 4 runs.
    for (const auto& e : state.snapshots)
        add(e.project, &ProjectCounts::runs);
    for (const auto& e : state.comparisons)
        add(e.project, &ProjectCounts::runs);
    for (const auto& e : state.reconciliations)
        add(e.project, &ProjectCounts::runs);
}

} // namespace

std::string ProjectCounts::stamp() const
{
    // Large enough for the extremes: three numbers of up to 20 characters, each with a comma, take
    // 63.
    char text[64];
    char* at = text;
    for (const std::int64_t n : {connections, plans, runs}) {
        at = std::to_chars(at, text + sizeof text, n).ptr;
        *at++ = ',';
    }
    // Built from a range because std::to_chars writes no terminating zero. Counts of 2, 1 and 5
    // give "2,1,5,".
    return std::string(text, at);
}

std::string countedMembership(const EngineState& state)
{
    std::string stamp;
    for (const std::uint64_t m : {state.connections.membership(), state.plans.membership(),
                                  state.snapshots.membership(), state.comparisons.membership(),
                                  state.reconciliations.membership()}) {
        stamp += std::to_string(m);
        // The separator keeps 1 and 12 apart from 11 and 2.
        stamp += ',';
    }
    return stamp;
}

std::unordered_map<std::string_view, ProjectCounts> projectCounts(const EngineState& state)
{
    std::unordered_map<std::string_view, ProjectCounts> counts;
    counts.reserve(state.projects.size());
    // A project's first record creates its entry with zero counts, then raises the one the member
    // pointer selects.
    eachCounted(state, [&](const std::string& project, Count count) { ++(counts[project].*count); });
    return counts;
}

DaemonProject counted(DaemonProject project, const ProjectCounts& counts)
{
    project.connections = counts.connections;
    project.plans = counts.plans;
    project.runs = counts.runs;
    return project;
}

DaemonProject counted(const EngineState& state, DaemonProject project)
{
    ProjectCounts counts;
    eachCounted(state, [&](const std::string& owner, Count count) {
        if (owner == project.id)
            ++(counts.*count);
    });
    return counted(std::move(project), counts);
}

} // namespace pindrel::engine
