/*
 * Converts the DDL comparison reply to and from JSON; the summary is taken as sent, not counted
 * from the tables.
 */
#include "records/ddl/DDLReport.h"

namespace pindrel {

DDLEnvelope DDLEnvelope::fromJson(const json::Object& o)
{
    DDLEnvelope e;
    e.tables = o.req<std::vector<DDLComparison>>("tables");
    e.summary = o.req<DDLSummary>("summary");
    return e;
}

json::Json DDLEnvelope::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "tables", tables);
    json::put(o, "summary", summary);
    return o;
}

} // namespace pindrel
