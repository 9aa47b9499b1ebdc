#pragma once
// What engine tests share: a project with a source and a target connection and a plan from a preview
// of the built-in catalogue's "sales" database, polling, refusals and file contents.

#include "records/comparisons/Comparison.h"
#include "records/connections/DaemonConnection.h"
#include "client/core/DaemonClient.h"
#include "records/plans/SavedPlan.h"
#include "records/projects/DaemonProject.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace pindrel::test {

struct ReadyPlan {
    DaemonProject project;
    DaemonConnection source;
    DaemonConnection target;
    SavedPlan plan;
};

ReadyPlan makeReadyPlan(const DaemonClient& client, const std::string& planName = "Nightly");

/// Polls until the condition holds or the shared wait limit passed; whether it held. With a `SteppedEngine`
/// started, the time is the engine's clock, advanced a step between polls.
bool eventually(const std::function<bool()>& condition);

/// The comparison read until it settles or the wait limit passed; the last reading.
Comparison settledComparison(const DaemonClient& client, const std::string& runID, const std::string& project);

/// The deletes the plan's following stream read and did not apply, by table, as its events tell them, on
/// the tables a comparison matches rows of (selected, paired, with a key): the rows the next comparison
/// finds only in the target. A table without a key is followed too, but no comparison can match its rows.
std::map<std::string, std::int64_t> skippedDeletesFound(const DaemonClient& client, const SavedPlan& plan);

/// The engine's error code for a refused call; empty when the call succeeded; "not a rejection: " and
/// the error's text for any other failure.
std::string refusal(const std::function<void()>& call);

/// How often `part` stands in `text`, without overlaps.
std::size_t occurrences(const std::string& text, const std::string& part);

/// The whole content of a file; empty when it cannot be read.
std::string contentOf(const std::filesystem::path& path);

} // namespace pindrel::test
