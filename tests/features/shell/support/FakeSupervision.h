#pragma once
// The supervisor double: scripted answers, and a count of the starts it was asked for.

#include "features/shell/monitor/EngineSupervision.h"
#include "tests/support/ProjectPrinters.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace pindrel::test {

class FakeSupervision : public EngineSupervision {
public:
    StartResult ensureRunning(Duration readyTimeout, std::stop_token) override
    {
        ++ensureCalls;
        std::lock_guard lock(mutex_);
        lastReadyTimeout = readyTimeout;
        return onStart ? onStart() : startResult;
    }
    StartResult startEngine(Duration readyTimeout, std::stop_token) override
    {
        ++startEngineCalls;
        std::lock_guard lock(mutex_);
        lastReadyTimeout = readyTimeout;
        return onStart ? onStart() : startResult;
    }
    std::optional<std::string> loginJobProblem() const override
    {
        std::lock_guard lock(mutex_);
        return jobProblem;
    }
    std::optional<std::string> firstShippedVersion(Duration, std::stop_token) override
    {
        std::lock_guard lock(mutex_);
        if (!first)
            first = shipped;
        return first;
    }
    std::optional<std::string> shippedVersionNow(Duration, std::stop_token) override
    {
        ++shippedReads;
        if (onShippedRead)
            onShippedRead();
        std::lock_guard lock(mutex_);
        return shipped;
    }
    bool launchAgentOwnsTheEngine() const override { return agentOwnsEngine; }
    void endUserStop() override { ++stopsEnded; }

    void setShipped(std::optional<std::string> version)
    {
        std::lock_guard lock(mutex_);
        shipped = std::move(version);
    }
    void setStart(StartResult result, std::optional<std::string> problem = std::nullopt)
    {
        std::lock_guard lock(mutex_);
        startResult = std::move(result);
        jobProblem = std::move(problem);
    }

    std::atomic<int> ensureCalls{0};
    std::atomic<int> startEngineCalls{0};
    std::atomic<int> shippedReads{0};
    std::atomic<int> stopsEnded{0};
    std::atomic<bool> agentOwnsEngine{false};
    /// Runs on the worker instead of answering `startResult` (to hold a start open, say).
    std::function<StartResult()> onStart;
    /// Runs on the worker each time the shipped engine's version is read (where it falls among the requests).
    std::function<void()> onShippedRead;
    Duration lastReadyTimeout{0};

private:
    mutable std::mutex mutex_;
    StartResult startResult = StartResult::alreadyRunning();
    std::optional<std::string> jobProblem;
    std::optional<std::string> shipped;
    std::optional<std::string> first;
};

} // namespace pindrel::test
