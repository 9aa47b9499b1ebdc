#pragma once

#include "client/supervisor/StopMark.h"
#include "platform/paths/Paths.h"
#include "platform/servicemanager/ServiceManager.h"

#include <chrono>
#include <string>

namespace pindrel {

/// Where a supervisor looks and how long it waits for the login job; tests point these elsewhere.
struct SupervisorSetup {
    /// The engine's login agent unit file.
    std::string unitPath = platform::userUnitPath(platform::kEngineLabel);
    /// The folder of "engine.log" and "engine.err.log".
    std::string logsFolder = platform::logsFolder();
    platform::ServiceManager serviceManager{};
    /// How long `ensureRunning` waits for the login job to appear before it loads it.
    std::chrono::duration<double> jobAppearsWithin = std::chrono::seconds(3);
    /// The user's stop, shared with the other programs.
    std::string stopMarkPath = StopMark::shippedPath();
};

} // namespace pindrel
