#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/json/Timestamp.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel {

/// The engine's last check of a connection.
struct ConnectionValidation {
    Timestamp at{};
    /// How old the check was when the engine answered.
    std::int64_t ageSeconds = 0;
    bool ok = false;
    std::optional<std::string> error;
    /// Round trip to the server.
    std::int64_t latencyMillis = 0;
    std::optional<std::string> serverVersion;
    /// The database engine the engine recognised on the server.
    std::optional<std::string> engineDetected;
    /// The engine's warning when the recognised database engine differs from the declared one.
    std::optional<std::string> engineMismatch;

    bool operator==(const ConnectionValidation&) const = default;

    static ConnectionValidation fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
