#pragma once
// What most engine tests start from: a project, a source and a target connection, and a plan from a
// preview of the built-in catalogue's "sales" database.

#include "client/connections/DaemonConnection.h"
#include "client/core/DaemonClient.h"
#include "client/plans/SavedPlan.h"
#include "client/projects/DaemonProject.h"

#include <chrono>
#include <functional>
#include <string>

namespace pindrel::test {

struct ReadyPlan {
    DaemonProject project;
    DaemonConnection source;
    DaemonConnection target;
    SavedPlan plan;
};

ReadyPlan makeReadyPlan(const DaemonClient& client, const std::string& planName = "Nightly");

/// Polls until the condition holds or the time is up; whether it held.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds within = std::chrono::seconds(20));

} // namespace pindrel::test
