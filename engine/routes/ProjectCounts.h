#pragma once
// How many connections, plans and runs each project holds, as the project routes answer with them.

#include "engine/state/EngineState.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pindrel::engine {

struct ProjectCounts {
    std::int64_t connections = 0;
    std::int64_t plans = 0;
    std::int64_t runs = 0;

    /// The three as one short text: a project's text written with other counts is no longer right.
    std::string stamp() const;
};

/// Which records count towards the projects: it changes whenever one of them comes or goes (a record's
/// project never changes), so a text written with the counts is right while this stays the same.
std::string countedMembership(const EngineState& state);

/// Every project's counts, from one pass over the records; a project that holds none is not listed. The
/// keys view the state's own project ids, so the map lives no longer than the read of the state.
std::unordered_map<std::string_view, ProjectCounts> projectCounts(const EngineState& state);

/// The project with the counts filled in.
DaemonProject counted(DaemonProject project, const ProjectCounts& counts);
/// The project with its own counts filled in.
DaemonProject counted(const EngineState& state, DaemonProject project);

} // namespace pindrel::engine
