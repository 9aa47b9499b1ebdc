#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pindrel {

/// One table of a source database as the tables route lists it.
struct SourceTable {
    std::string name;
    std::int64_t columns = 0;
    std::int64_t rowEstimate = 0;
    bool hasKey = false;

    bool operator==(const SourceTable&) const = default;

    static SourceTable fromJson(const json::Object& o)
    {
        SourceTable t;
        t.name = o.req<std::string>("name");
        t.columns = o.req<std::int64_t>("columns");
        t.rowEstimate = o.req<std::int64_t>("row_estimate");
        t.hasKey = o.req<bool>("has_key");
        return t;
    }

    json::Json toJson() const
    {
        json::Json o = json::Json::object();
        json::put(o, "name", name);
        json::put(o, "columns", columns);
        json::put(o, "row_estimate", rowEstimate);
        json::put(o, "has_key", hasKey);
        return o;
    }
};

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
