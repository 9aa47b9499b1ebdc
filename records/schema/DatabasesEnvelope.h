#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <string>
#include <vector>

namespace pindrel {

/// The reply of the databases route; callers get the list alone.
struct DatabasesEnvelope {
    std::vector<std::string> databases;

    static DatabasesEnvelope fromJson(const json::Object& o)
    {
        return DatabasesEnvelope{o.req<std::vector<std::string>>("databases")};
    }

    json::Json toJson() const
    {
        json::Json o = json::Json::object();
        json::put(o, "databases", databases);
        return o;
    }
};

} // namespace pindrel
