#pragma once
// "Is this application running": each of our programs owns the session-bus name equal to its bundle
// identifier, so the bus answers.

#include <chrono>
#include <functional>
#include <string>

namespace pindrel::platform {

class RunningApplications {
public:
    virtual ~RunningApplications() = default;
    /// Blocking; call it off the GUI thread.
    virtual bool isRunning(const std::string& bundleID) const = 0;
};

/// Asks the session bus whether the name has an owner (NameHasOwner). No bus, or no answer within
/// the deadline, counts as not running.
class SessionBusApplications : public RunningApplications {
public:
    explicit SessionBusApplications(std::chrono::milliseconds deadline = std::chrono::seconds(5))
        : deadline_(deadline) {}
    bool isRunning(const std::string& bundleID) const override;

private:
    std::chrono::milliseconds deadline_;
};

/// The test double: answers from a function the test gives.
class RunningApplicationsDouble : public RunningApplications {
public:
    explicit RunningApplicationsDouble(std::function<bool(const std::string&)> answer) : answer_(std::move(answer)) {}
    bool isRunning(const std::string& bundleID) const override { return answer_(bundleID); }

private:
    std::function<bool(const std::string&)> answer_;
};

} // namespace pindrel::platform
