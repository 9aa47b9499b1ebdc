#pragma once

#include "records/connections/DaemonConnection.h"
#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The result of saving an existing connection.
struct SavedConnection {
    DaemonConnection connection;
    /// The database names the engine saw on the server; empty when the reply had none.
    std::vector<std::string> databases;

    bool operator==(const SavedConnection&) const = default;
};

/// The reply of creating, updating or saving a connection. Callers get its unwrapped result; the
/// stand-in engine writes its replies with it.
struct CreateEnvelope {
    DaemonConnection connection;
    std::optional<std::vector<std::string>> databases;

    static CreateEnvelope fromJson(const json::Object& o)
    {
        return CreateEnvelope{o.req<DaemonConnection>("connection"), o.opt<std::vector<std::string>>("databases")};
    }

    json::Json toJson() const
    {
        json::Json o = json::Json::object();
        json::put(o, "connection", connection);
        json::put(o, "databases", databases);
        return o;
    }
};

} // namespace pindrel
