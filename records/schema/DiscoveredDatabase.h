#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/schema/DiscoveredTable.h"

#include <string>
#include <vector>

namespace pindrel {

/// One database of a connection's server with its tables: the whole reply of the schema route.
struct DiscoveredDatabase {
    std::string name;
    std::vector<DiscoveredTable> tables;

    static DiscoveredDatabase fromJson(const json::Object& o)
    {
        DiscoveredDatabase d;
        d.name = o.req<std::string>("name");
        d.tables = o.req<std::vector<DiscoveredTable>>("tables");
        return d;
    }

    json::Json toJson() const
    {
        json::Json o = json::Json::object();
        json::put(o, "name", name);
        json::put(o, "tables", tables);
        return o;
    }
};

} // namespace pindrel
