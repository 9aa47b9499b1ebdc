#pragma once
// Makes sure an engine answers on the control socket: adopts one that answers, leaves an engine owned by
// its login agent to the service manager, or starts the engine shipped inside the bundle as a child, which
// ends when this process ends.
//
// Every operation blocks while it waits (probes, sleeps, systemctl, the child) and belongs on a worker
// thread, never the GUI thread; a stop request ends its waits promptly. Operations may overlap; the
// fields they share are guarded, but callers keep at most one start in flight.

#include "client/core/DaemonClient.h"
#include "client/supervisor/ChildLogs.h"
#include "client/supervisor/StartResult.h"
#include "client/supervisor/SupervisorSetup.h"
#include "platform/paths/Paths.h"
#include "platform/process/DetachedProcess.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace pindrel {

class DaemonSupervisor {
public:
    using Duration = std::chrono::duration<double>;

    static constexpr std::string_view engineLabel = platform::kEngineLabel;
    /// The shipped engine's place inside a bundle.
    static constexpr std::string_view kBundledEnginePath = "Contents/Library/LaunchServices/pindreld";

    /// No `executableURL` means the engine inside the running program's bundle, when there is one.
    explicit DaemonSupervisor(DaemonClient client, std::optional<std::string> executableURL = std::nullopt,
                              SupervisorSetup setup = {});

    const DaemonClient& client() const { return client_; }
    const std::optional<std::string>& executableURL() const { return executableURL_; }

    /// Makes sure an engine answers, starting the shipped engine when no login agent owns the engine
    /// or when its job cannot be loaded; starts nothing while the user's stop stands.
    StartResult ensureRunning(Duration readyTimeout, std::stop_token stop = {});
    /// The explicit start: ends the user's stop; with a login agent it starts or loads the agent's job,
    /// never a child.
    StartResult startEngine(Duration readyTimeout, std::stop_token stop = {});
    /// The user starts the engine: the user's stop, asked in any program, no longer holds.
    void endUserStop() const;
    /// The failure of the last attempt to load the login job.
    std::optional<std::string> loginJobProblem() const;

    /// The shipped engine's version, probed once and then served from the cache.
    std::optional<std::string> bundledVersion(Duration timeout, std::stop_token stop = {});
    /// The shipped engine's version as it is on disk now; the cache is neither read nor written.
    std::optional<std::string> bundledVersionNow(Duration timeout, std::stop_token stop = {});
    /// How long each reading of `appWasReplaced` may take.
    static constexpr std::chrono::seconds kReplacedProbeTimeout{2};
    /// The shipped engine on disk reports another version than the first reading.
    bool appWasReplaced(std::stop_token stop = {}, Duration timeout = kReplacedProbeTimeout);

    /// The engine's login agent owns the engine: its unit file's `ExecStart=` names an executable file.
    static bool launchAgentOwnsTheEngine();
    static bool launchAgentOwnsTheEngine(const std::string& unitPath);

    /// The shipped engine inside the running program's bundle.
    static std::optional<std::string> bundledDaemonURL();
    /// The shipped engine inside the bundle of the given executable.
    static std::optional<std::string> bundledDaemonURL(const std::string& runningExecutable);

    /// The reason a child that exited gave, from what it wrote to its error log.
    static std::string summarise(std::string_view text);
    /// The engine's own last line (after "pindreld:") holding `containing`, from what it wrote to its error log.
    static std::optional<std::string> engineSaid(std::string_view text, std::string_view containing = {});
    /// The version in a `--version` output: its first non-empty line, when that is a usable version.
    static std::optional<std::string> versionLine(std::string_view text);

private:
    bool isReachable(std::stop_token stop) const;
    /// The epoch of the engine that answers; none when none does.
    std::optional<std::string> answeringEpoch(std::stop_token stop) const;
    bool waitUntilReachable(Duration within, std::stop_token stop) const;
    /// The login job's engine did not come up: its refusal, when it wrote one to `errorLog` while we waited,
    /// else `otherwise`.
    static StartResult notUpUnderLoginJob(const ChildLogs& errorLog, StartResult otherwise);
    bool engineJobLoaded(std::stop_token stop) const;
    std::optional<std::string> loadEngineJob(std::stop_token stop) const;
    bool engineJobAppears(Duration within, std::stop_token stop) const;
    StartResult startChild(Duration readyTimeout, std::stop_token stop);
    std::optional<std::string> readBundledVersion(Duration timeout, std::stop_token stop) const;
    void setLoginJobProblem(std::optional<std::string> problem);

    const DaemonClient client_;
    const std::optional<std::string> executableURL_;
    const SupervisorSetup setup_;

    mutable std::mutex mutex_;
    /// The child started last; releasing it neither stops nor signals it (our own end does).
    std::shared_ptr<platform::DetachedProcess> launched_;
    std::optional<std::string> loginJobProblem_;
    std::optional<std::string> cachedBundledVersion_;
};

} // namespace pindrel
