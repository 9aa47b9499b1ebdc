/*
 * Brings the engine to the point where it answers a status request and tells as a StartResult how
 * that went. ensureRunning adopts an engine that answers, then honours the user's stop, and only
 * then chooses between the login job and a child. startEngine ends the stop first and works on the
 * login job directly, turning to ensureRunning when no login unit owns the engine. Both note the
 * end of the error log before waiting, so that a refusal written meanwhile can be quoted. The lock
 * covers only the stored login job problem, not the waits.
 */
#include "client/supervisor/DaemonSupervisor.h"

#include "client/status/StatusRoutes.h"
#include "client/supervisor/ChildLogs.h"
#include "platform/process/BootClock.h"

namespace pindrel {
namespace {

// The pause between two probes: a wait of 2 seconds has room for about ten, fewer when the probes
// themselves are slow.
constexpr auto kEngineStep = std::chrono::milliseconds(200);
constexpr auto kJobStep = std::chrono::milliseconds(250);

} // namespace

DaemonSupervisor::DaemonSupervisor(DaemonClient client, std::optional<std::string> executableURL, SupervisorSetup setup)
    : client_(std::move(client)),
      executableURL_(executableURL ? std::move(executableURL) : bundledDaemonURL()),
      setup_(std::move(setup))
{
}

std::optional<std::string> DaemonSupervisor::loginJobProblem() const
{
    std::lock_guard lock(mutex_);
    return loginJobProblem_;
}

void DaemonSupervisor::setLoginJobProblem(std::optional<std::string> problem)
{
    std::lock_guard lock(mutex_);
    loginJobProblem_ = std::move(problem);
}

void DaemonSupervisor::endUserStop() const { StopMark(setup_.stopMarkPath).clear(); }

bool DaemonSupervisor::isReachable(std::stop_token stop) const
{
    try {
        // Only whether the call throws matters; the status it returns is dropped.
        status(client_, std::move(stop));
        return true;
    } catch (...) {
        // Not answering, for whatever reason, is all a probe reports.
        return false;
    }
}

bool DaemonSupervisor::waitUntilReachable(Duration within, std::stop_token stop) const
{
    const auto deadline = platform::deadlineAfter(within);
    while (platform::BootClock::now() < deadline && !stop.stop_requested()) {
        if (isReachable(stop))
            return true;
        platform::sleepFor(kEngineStep, stop);
    }
    // One last probe catches an engine that came up during the final sleep, and gives a wait of
    // zero length its single try.
    return isReachable(stop);
}

bool DaemonSupervisor::engineJobLoaded(std::stop_token stop) const
{
    return setup_.serviceManager.isLoaded(std::string(engineLabel), std::move(stop));
}

std::optional<std::string> DaemonSupervisor::loadEngineJob(std::stop_token stop) const
{
    // The token is passed as a copy because the check for a loaded job below needs it again.
    const platform::ServiceRun run = setup_.serviceManager.bootstrap(std::string(engineLabel), stop);
    if (run.status == 0)
        return std::nullopt;
    // A load that failed because the job was loaded already is a success.
    if (engineJobLoaded(stop))
        return std::nullopt;
    if (!run.output.empty())
        return "The engine's login job could not be loaded: " + run.output;
    return "The engine's login job could not be loaded (systemctl exited " + std::to_string(run.status) + ").";
}

bool DaemonSupervisor::engineJobAppears(Duration within, std::stop_token stop) const
{
    const auto deadline = platform::deadlineAfter(within);
    while (platform::BootClock::now() < deadline && !stop.stop_requested()) {
        if (engineJobLoaded(stop))
            return true;
        platform::sleepFor(kJobStep, stop);
    }
    return engineJobLoaded(stop);
}

std::optional<std::string> DaemonSupervisor::answeringEpoch(std::stop_token stop) const
{
    try {
        return status(client_, std::move(stop)).epoch;
    } catch (...) {
        return std::nullopt;
    }
}

StartResult DaemonSupervisor::notUpUnderLoginJob(const ChildLogs& errorLog, StartResult otherwise)
{
    // The login job's engine writes to the same error log; only what it wrote while we waited is its answer,
    // told in its own words as a child's is.
    if (const auto reason = engineSaid(errorLog.writtenSinceStart()))
        return StartResult::failedToStart(*reason);
    return otherwise;
}

StartResult DaemonSupervisor::ensureRunning(Duration readyTimeout, std::stop_token stop)
{
    // Taken before the first probe, so that anything the engine writes from here on counts as
    // written during this attempt.
    const ChildLogs errorLog = errorLogFromNow(setup_.logsFolder);
    const StopMark mark(setup_.stopMarkPath);
    // Comes before the test of the stop mark: an engine that answers is adopted even while the
    // mark stands.
    if (const auto epoch = answeringEpoch(stop)) {
        mark.engineAnswers(*epoch);
        return StartResult::alreadyRunning();
    }
    // The user's stop, asked here or in another program, holds until the user starts the engine.
    if (mark.stands())
        return StartResult::stoppedByUser();
    if (!launchAgentOwnsTheEngine(setup_.unitPath))
        return startChild(readyTimeout, stop);
    // The job first gets a while to turn up by itself. It is loaded from here only after that, and
    // only a failed load leads to a child.
    if (!engineJobAppears(setup_.jobAppearsWithin, stop)) {
        if (auto problem = loadEngineJob(stop)) {
            setLoginJobProblem(std::move(problem));
            return startChild(readyTimeout, stop);
        }
    }
    setLoginJobProblem(std::nullopt);
    // Never a child here: a second engine would take the socket the login job's engine needs.
    if (waitUntilReachable(readyTimeout, stop))
        return StartResult::alreadyRunning();
    return notUpUnderLoginJob(errorLog, StartResult::managedByLaunchAgent());
}

StartResult DaemonSupervisor::startEngine(Duration readyTimeout, std::stop_token stop)
{
    // Has to come before the call to ensureRunning below, which would return stoppedByUser while
    // the mark stands.
    endUserStop();
    if (isReachable(stop))
        return StartResult::alreadyRunning();
    if (!launchAgentOwnsTheEngine(setup_.unitPath))
        return ensureRunning(readyTimeout, stop);
    const std::string label(engineLabel);
    const ChildLogs errorLog = errorLogFromNow(setup_.logsFolder);
    // A job that is loaded without an answering engine is started through the service manager; one
    // that is not loaded is loaded further down.
    if (engineJobLoaded(stop)) {
        const platform::ServiceRun run = setup_.serviceManager.kickstart(label, false, stop);
        // Two failures are told apart: the command could not be launched at all, or it ran and
        // exited with an error. In the second case the output may be empty, so a sentence naming
        // the job stands in.
        if (!run.launched)
            return StartResult::failedToStart(run.output);
        if (run.status != 0)
            return StartResult::failedToStart(run.output.empty() ? "systemctl could not start " + label + "."
                                                                 : run.output);
        if (waitUntilReachable(readyTimeout, stop))
            return StartResult::started();
        return notUpUnderLoginJob(errorLog, StartResult::timedOut());
    }
    if (auto problem = loadEngineJob(stop)) {
        // Copied rather than moved, since the result below still needs the text. Unlike in
        // ensureRunning, a failed load ends the attempt here without a child.
        setLoginJobProblem(problem);
        return StartResult::failedToStart(*problem);
    }
    setLoginJobProblem(std::nullopt);
    if (waitUntilReachable(readyTimeout, stop))
        return StartResult::started();
    return notUpUnderLoginJob(errorLog, StartResult::timedOut());
}

} // namespace pindrel
