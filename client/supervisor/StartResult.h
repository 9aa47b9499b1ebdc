#pragma once

#include <optional>
#include <string>

namespace pindrel {

/// The outcome of a start of the engine.
class StartResult {
public:
    enum class Kind { failedToStart, notBundled, alreadyRunning, started, timedOut, managedByLaunchAgent };

    static StartResult failedToStart(std::string reason) { return StartResult(Kind::failedToStart, std::move(reason)); }
    static StartResult notBundled(std::string expectedPath) { return StartResult(Kind::notBundled, std::move(expectedPath)); }
    static StartResult alreadyRunning() { return StartResult(Kind::alreadyRunning); }
    static StartResult started() { return StartResult(Kind::started); }
    static StartResult timedOut() { return StartResult(Kind::timedOut); }
    static StartResult managedByLaunchAgent() { return StartResult(Kind::managedByLaunchAgent); }

    Kind kind() const { return kind_; }
    /// The reason of `failedToStart`, the expected path of `notBundled`, else empty.
    const std::string& payload() const { return payload_; }

    bool isRunning() const { return kind_ == Kind::alreadyRunning || kind_ == Kind::started; }
    /// The user-facing text; absent exactly when the engine runs (an empty reason stays an empty text).
    std::optional<std::string> problem() const;

    bool operator==(const StartResult&) const = default;

private:
    explicit StartResult(Kind kind, std::string payload = {}) : kind_(kind), payload_(std::move(payload)) {}

    Kind kind_;
    std::string payload_;
};

} // namespace pindrel
