#pragma once

#include "client/connections/ConnectionValidation.h"
#include "client/json/JsonRead.h"
#include "client/json/JsonWrite.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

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
