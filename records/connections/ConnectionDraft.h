#pragma once

#include "records/connections/ConnectionKind.h"
#include "records/connections/ConnectionRole.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/DatabaseEngine.h"
#include "records/connections/TLSMode.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel {

/// The editable, request-side form of a connection. Its one wire form is `payload`.
struct ConnectionDraft {
    std::string name;
    ConnectionRole role = ConnectionRole::source;
    ConnectionKind kind = ConnectionKind::standard;
    DatabaseEngine engine = DatabaseEngine::mysql8;
    std::string host;
    std::int64_t port = 3306;
    std::string username;
    /// What the user typed in the form; a stored password is never copied here.
    std::string password;
    std::string defaultDatabase;
    std::string notes;
    TLSMode tlsMode = TLSMode::default_;
    /// The engine text of an edited connection that this build does not know; never sent.
    std::optional<std::string> unrecognisedEngine;

    bool operator==(const ConnectionDraft&) const = default;

    /// A draft for editing a saved connection: its password stays empty (the engine keeps the stored one).
    static ConnectionDraft editing(const DaemonConnection& connection);

    /// Whether saving would point the connection at another server or user: the trimmed host, the port
    /// or the user name differs (canonically equivalent texts are equal).
    bool movesEndpoint(const DaemonConnection& connection) const;

    /// The body of the probe, create, update and save routes. "password" is there exactly when
    /// `password` is given (an empty one too); the draft's own `password` field is never read here.
    json::Json payload(bool validate, const std::optional<std::string>& password) const;
};

} // namespace pindrel
