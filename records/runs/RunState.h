#pragma once
// The run vocabulary that snapshot runs, comparisons and reconciliations share. States and kinds are
// open texts: a value the engine adds later decodes unchanged and is simply none of the known ones.

#include <string_view>

namespace pindrel::runs {

namespace state {
inline constexpr std::string_view running = "running";
inline constexpr std::string_view succeeded = "succeeded";
inline constexpr std::string_view failed = "failed";
inline constexpr std::string_view cancelled = "cancelled";
/// Ended unfinished: settled, and resumable like a failed run when no live engine owns it.
inline constexpr std::string_view orphaned = "orphaned";
} // namespace state

/// The states of one table of a run. Each kind of run has its own working state (a snapshot copies, a
/// comparison compares, a reconciliation reconciles); a state the engine adds later is none of these.
namespace tableState {
inline constexpr std::string_view pending = "pending";
inline constexpr std::string_view copying = "copying";
inline constexpr std::string_view comparing = "comparing";
inline constexpr std::string_view reconciling = "reconciling";
inline constexpr std::string_view succeeded = "succeeded";
inline constexpr std::string_view failed = "failed";
/// Left out of the run: a comparison's table whose target is meant to differ.
inline constexpr std::string_view skipped = "skipped";
} // namespace tableState

/// The kinds that name runs where a record mixes them (schedules' active runs, the overview).
namespace kind {
inline constexpr std::string_view snapshot = "snapshot";
inline constexpr std::string_view compare = "compare";
/// A reconciliation: the engine calls them repairs.
inline constexpr std::string_view repair = "repair";
inline constexpr std::string_view cdc = "cdc";
} // namespace kind

/// The state is exactly "running".
bool isRunning(std::string_view state);
/// "succeeded", "failed", "cancelled" or "orphaned": the run no longer changes on its own, so a watched
/// run is polled until this holds.
bool isSettled(std::string_view state);
/// Running and owned by the engine process that answered: working now.
bool isLive(std::string_view state, bool liveHere);
/// Recorded as running but owned by no live engine: neither working nor settled until the engine's
/// recovery resolves it.
bool isStranded(std::string_view state, bool liveHere);
/// A snapshot run that can go on: "cancelled", "failed" or "orphaned", and not owned by the answering engine.
bool isResumable(std::string_view state, bool liveHere);

} // namespace pindrel::runs
