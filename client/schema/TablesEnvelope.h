#pragma once

#include "client/json/JsonRead.h"
#include "client/json/JsonWrite.h"
#include "client/schema/SourceTable.h"

#include <vector>

namespace pindrel {

/// The reply of the tables route; callers get the list alone. A reply without "tables" fails: it is
/// never read as an empty database.
struct TablesEnvelope {
    std::vector<SourceTable> tables;

    static TablesEnvelope fromJson(const json::Object& o)
    {
        return TablesEnvelope{o.req<std::vector<SourceTable>>("tables")};
    }

    json::Json toJson() const
    {
        json::Json o = json::Json::object();
        json::put(o, "tables", tables);
        return o;
    }
};

} // namespace pindrel
