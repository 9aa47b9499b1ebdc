#include "engine/state/RunQueries.h"

namespace pindrel::engine {

bool streamRunning(const CDCStream& stream) { return stream.state == "running"; }

RunCounts countRuns(const EngineState& state, const std::string& epoch, const std::string& project)
{
    RunCounts counts;
    auto add = [&](const auto& list, auto running) {
        for (const auto& e : list) {
            if ((!project.empty() && e.project != project) || !running(e.record))
                continue;
            (e.owner == epoch ? counts.live : counts.stranded) += 1;
        }
    };
    auto isRunning = [](const auto& r) { return r.state == "running"; };
    add(state.snapshots, isRunning);
    add(state.comparisons, isRunning);
    add(state.reconciliations, isRunning);
    add(state.streams, [](const CDCStream& s) { return streamRunning(s); });
    return counts;
}

} // namespace pindrel::engine
