#pragma once

#include "client/connections/DaemonConnection.h"
#include "client/json/JsonRead.h"
#include "client/json/JsonWrite.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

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
