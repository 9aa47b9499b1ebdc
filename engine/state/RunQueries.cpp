/*
 * Answers questions about runs by scanning the state's lists, without changing them. `countRuns`
 * and `runRunning` go by the recorded run state, with `streamRunning` as the test for streams,
 * while `snapshotPosition` picks one finished snapshot to take a log position from.
 */
#include "engine/state/RunQueries.h"

#include "engine/catalogue/Catalogue.h"
#include "engine/state/Clock.h"
#include "records/runs/RunState.h"

#include <algorithm>

namespace pindrel::engine {

bool streamRunning(const CDCStream& stream) { return runs::isRunning(stream.state); }

// Schedules are not counted. With epoch `b`, running entries owned by `b`, `b` and `a` give 2 live
// and 1 stranded.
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
    auto isRunning = [](const auto& r) { return runs::isRunning(r.state); };
    add(state.snapshots, isRunning);
    add(state.comparisons, isRunning);
    add(state.reconciliations, isRunning);
    add(state.streams, [](const CDCStream& s) { return streamRunning(s); });
    return counts;
}

bool runRunning(const EngineState& state, const std::string& runID, const std::string& kind)
{
    auto running = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& e) {
            return e.record.runID == runID && runs::isRunning(e.record.state);
        });
    };
    if (kind == "snapshot")
        return running(state.snapshots);
    if (kind == "compare")
        return running(state.comparisons);
    if (kind == "repair")
        return running(state.reconciliations);
    if (kind == "cdc")
        return std::any_of(state.streams.begin(), state.streams.end(),
                           [&](const StreamEntry& e) { return e.record.runID == runID && streamRunning(e.record); });
    // An unknown kind gets the same answer as a run that is not found.
    return false;
}

std::optional<LogPosition> snapshotPosition(const EngineState& state, const std::string& planID, Timestamp now)
{
    const SnapshotRun* latest = nullptr;
    for (const auto& e : state.snapshots) {
        const SnapshotRun& run = e.record;
        if (run.planID != planID || run.state != runs::state::succeeded || !run.followable || !run.binlogFile)
            continue;
        // An unset completion time compares below any set one, so a run without one never replaces
        // another. On equal times the earlier in the list stays.
        if (!latest || run.completedAt > latest->completedAt)
            latest = &run;
    }
    if (!latest)
        return std::nullopt;
    // The stand-in's runs record only the file: the offset is derived from the run, the same every time.
    const auto offset = static_cast<std::int64_t>(4 + stableHash(latest->runID) % 100000);
    // The loop passed over runs without a log file, so there is one to read here. A hash remainder
    // of 250 gives offset 254.
    return LogPosition{*latest->binlogFile, offset, latest->completedAt.value_or(now)};
}

} // namespace pindrel::engine
