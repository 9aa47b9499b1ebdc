#pragma once
// What the shell asks of the supervisor. Every call blocks and belongs on a worker thread; the shipped
// form wraps `DaemonSupervisor`, tests use a double.

#include "client/core/DaemonClient.h"
#include "client/supervisor/DaemonSupervisor.h"
#include "client/supervisor/StartResult.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

namespace pindrel {

class EngineSupervision {
public:
    using Duration = std::chrono::duration<double>;

    virtual ~EngineSupervision() = default;
    virtual StartResult ensureRunning(Duration readyTimeout, std::stop_token stop) = 0;
    virtual StartResult startEngine(Duration readyTimeout, std::stop_token stop) = 0;
    virtual std::optional<std::string> loginJobProblem() const = 0;
    /// The user starts the engine: a stop the user asked for, in any program, no longer holds.
    virtual void endUserStop() = 0;
    /// The shipped engine's version as first read; read now when there is no first reading yet.
    virtual std::optional<std::string> firstShippedVersion(Duration timeout, std::stop_token stop) = 0;
    /// The shipped engine's version as it is on disk now.
    virtual std::optional<std::string> shippedVersionNow(Duration timeout, std::stop_token stop) = 0;
    /// The engine's login agent names an executable program.
    virtual bool launchAgentOwnsTheEngine() const = 0;
};

/// The supervisor of the engine inside the running bundle.
class BundleSupervision : public EngineSupervision {
public:
    explicit BundleSupervision(DaemonClient client) : supervisor_(std::move(client)) {}
    /// Another engine program and other places to look (tests).
    BundleSupervision(DaemonClient client, std::optional<std::string> executableURL, SupervisorSetup setup)
        : supervisor_(std::move(client), std::move(executableURL), std::move(setup))
    {
    }

    StartResult ensureRunning(Duration readyTimeout, std::stop_token stop) override
    {
        return supervisor_.ensureRunning(readyTimeout, std::move(stop));
    }
    StartResult startEngine(Duration readyTimeout, std::stop_token stop) override
    {
        return supervisor_.startEngine(readyTimeout, std::move(stop));
    }
    std::optional<std::string> loginJobProblem() const override { return supervisor_.loginJobProblem(); }
    void endUserStop() override { supervisor_.endUserStop(); }
    std::optional<std::string> firstShippedVersion(Duration timeout, std::stop_token stop) override
    {
        return supervisor_.bundledVersion(timeout, std::move(stop));
    }
    std::optional<std::string> shippedVersionNow(Duration timeout, std::stop_token stop) override
    {
        return supervisor_.bundledVersionNow(timeout, std::move(stop));
    }
    bool launchAgentOwnsTheEngine() const override { return DaemonSupervisor::launchAgentOwnsTheEngine(); }

private:
    DaemonSupervisor supervisor_;
};

} // namespace pindrel
