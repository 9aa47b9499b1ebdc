/*
 * Converts one table's comparison between JSON and the record, with the display lines converted by
 * `DDLLine`.
 */
#include "records/ddl/DDLComparison.h"

namespace pindrel {

// Both sides' keys are required whatever the status, so a table found only in the source still
// needs "target_sql" and "target_lines". Status and `cosmetic_only` are stored as sent, without a
// check that they agree.
DDLComparison DDLComparison::fromJson(const json::Object& o)
{
    DDLComparison c;
    c.table = o.req<std::string>("table");
    c.status = o.req<DDLStatus>("status");
    c.sourceSQL = o.req<std::string>("source_sql");
    c.targetSQL = o.req<std::string>("target_sql");
    c.sourceLines = o.req<std::vector<DDLLine>>("source_lines");
    c.targetLines = o.req<std::vector<DDLLine>>("target_lines");
    c.cosmeticOnly = o.req<bool>("cosmetic_only");
    return c;
}

json::Json DDLComparison::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "table", table);
    json::put(o, "status", status);
    json::put(o, "source_sql", sourceSQL);
    json::put(o, "target_sql", targetSQL);
    json::put(o, "source_lines", sourceLines);
    json::put(o, "target_lines", targetLines);
    json::put(o, "cosmetic_only", cosmeticOnly);
    return o;
}

} // namespace pindrel
