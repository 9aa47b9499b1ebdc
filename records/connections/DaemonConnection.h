#pragma once

#include "records/connections/ConnectionKind.h"
#include "records/connections/ConnectionRole.h"
#include "records/connections/ConnectionValidation.h"
#include "records/connections/TLSMode.h"
#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel {

/// A saved database connection as the engine reports it; identified by `id`.
struct DaemonConnection {
    std::string id;
    std::string name;
    ConnectionRole role = ConnectionRole::source;
    ConnectionKind kind = ConnectionKind::standard;
    /// Kept exactly as received, so a connection of an engine this build does not know is still listed;
    /// parse it with `json::fromText<DatabaseEngine>` where a known engine is needed.
    std::string engine;
    std::string engineLabel;
    std::string host;
    std::int64_t port = 0;
    std::string username;
    /// The engine holds a password for it; the password itself never comes back.
    bool hasPassword = false;
    /// Empty when none.
    std::string defaultDatabase;
    std::string notes;
    /// Older engines leave "tls_mode" out: that reads as the engine's default.
    TLSMode tlsMode = TLSMode::default_;
    /// Absent when the connection was never checked.
    std::optional<ConnectionValidation> validation;

    bool operator==(const DaemonConnection&) const = default;

    /// Reads the fields in declared order, so the first missing one is the one reported.
    static DaemonConnection fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
