#pragma once

#include <optional>
#include <string>

namespace pindrel {

/// The outcome of a start of the engine.
class StartResult {
public:
    enum class Kind { failedToStart, notBundled, alreadyRunning, started, timedOut, managedByLaunchAgent, stoppedByUser };

    static StartResult failedToStart(std::string reason) { return StartResult(Kind::failedToStart, std::move(reason)); }
    static StartResult notBundled(std::string expectedPath) { return StartResult(Kind::notBundled, std::move(expectedPath)); }
    static StartResult alreadyRunning() { return StartResult(Kind::alreadyRunning); }
    /// `notice`: what the user must know of an engine that started, e.g. that it started empty.
    static StartResult started(std::string notice = {}) { return StartResult(Kind::started, std::move(notice)); }
    static StartResult timedOut() { return StartResult(Kind::timedOut); }
    static StartResult managedByLaunchAgent() { return StartResult(Kind::managedByLaunchAgent); }
    /// Nothing was started: the user stopped the engine and has not started it since.
    static StartResult stoppedByUser() { return StartResult(Kind::stoppedByUser); }

    Kind kind() const { return kind_; }
    /// The reason of `failedToStart`, the expected path of `notBundled`, the notice of `started`, else empty.
    const std::string& payload() const { return payload_; }

    bool isRunning() const { return kind_ == Kind::alreadyRunning || kind_ == Kind::started; }
    /// The user-facing text; absent exactly when the engine runs (an empty reason stays an empty text).
    std::optional<std::string> problem() const;
    /// What the engine said as it started that the user must know; absent for every other outcome.
    std::optional<std::string> notice() const;

    bool operator==(const StartResult&) const = default;

private:
    explicit StartResult(Kind kind, std::string payload = {}) : kind_(kind), payload_(std::move(payload)) {}

    Kind kind_;
    std::string payload_;
};

} // namespace pindrel
