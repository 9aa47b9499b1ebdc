#pragma once
// A project made through the engine's routes as a large one is: `plans` plans (one mapping preview of the
// built-in catalogue's "sales" database), `runs` runs of each kind (comparisons, each reconciled, and
// snapshots, spread over the plans in waves of one run a plan), `streams` plans followed by change capture
// and `schedules` daily schedules. The engine should run its simulations fast while it is filled (a wave
// waits for every run of it to settle).

#include "client/core/DaemonClient.h"

#include <optional>
#include <string>

namespace pindrel::bench {

struct ProjectSize {
    int plans = 3;
    int runs = 0;
    int streams = 0;
    int schedules = 0;
};

/// The project's id, or nothing when the engine refused (the reason is written to stderr).
std::optional<std::string> fillProject(const DaemonClient& client, const std::string& name, const ProjectSize& size);

} // namespace pindrel::bench
