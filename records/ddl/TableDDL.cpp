/*
 * Converts a table's name and CREATE statement to and from JSON; both keys are required when
 * reading.
 */
#include "records/ddl/TableDDL.h"

namespace pindrel {

TableDDL TableDDL::fromJson(const json::Object& o)
{
    TableDDL t;
    t.table = o.req<std::string>("table");
    t.sql = o.req<std::string>("sql");
    return t;
}

json::Json TableDDL::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "table", table);
    json::put(o, "sql", sql);
    return o;
}

} // namespace pindrel
