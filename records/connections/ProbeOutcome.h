#pragma once

#include "records/connections/ConnectionValidation.h"
#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The result of probing a draft or validating a saved connection.
struct ProbeOutcome {
    ConnectionValidation validation;
    /// The database names the engine saw on the server, in the reply's order; empty when it had none.
    std::vector<std::string> databases;

    bool operator==(const ProbeOutcome&) const = default;
};

/// The reply of probing a draft or validating a connection. Callers get a `ProbeOutcome`; the stand-in
/// engine writes its replies with it.
struct ProbeEnvelope {
    ConnectionValidation validation;
    std::optional<std::vector<std::string>> databases;

    static ProbeEnvelope fromJson(const json::Object& o)
    {
        return ProbeEnvelope{o.req<ConnectionValidation>("validation"), o.opt<std::vector<std::string>>("databases")};
    }

    json::Json toJson() const
    {
        json::Json o = json::Json::object();
        json::put(o, "validation", validation);
        json::put(o, "databases", databases);
        return o;
    }
};

} // namespace pindrel
