/*
 * Reads and writes one planned change as JSON, builds its text id and hashes it. Both JSON
 * directions use the same nine keys, and the hash is fed the same nine fields that the defaulted
 * equality compares.
 */
#include "records/schemachanges/SchemaChange.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

std::string SchemaChange::id() const
{
    // A change without a column leaves that part empty: kind "add" on table "t" gives "add-t--"
    // followed by the hash number.
    return kind + "-" + table + "-" + column.value_or("") + "-" + std::to_string(std::hash<std::string>{}(sql));
}

SchemaChange SchemaChange::fromJson(const json::Object& o)
{
    SchemaChange c;
    c.kind = o.req<std::string>("kind");
    c.impact = o.req<ChangeImpact>("impact");
    c.table = o.req<std::string>("table");
    c.column = o.opt<std::string>("column");
    c.sql = o.req<std::string>("sql");
    c.rationale = o.req<std::string>("rationale");
    c.risk = o.opt<std::string>("risk");
    c.rowsAffected = o.req<std::int64_t>("rows_affected_estimate");
    c.crossEngineRisk = o.opt<std::string>("cross_engine_risk");
    return c;
}

json::Json SchemaChange::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "kind", kind);
    json::put(o, "impact", impact);
    json::put(o, "table", table);
    json::put(o, "column", column);
    json::put(o, "sql", sql);
    json::put(o, "rationale", rationale);
    json::put(o, "risk", risk);
    json::put(o, "rows_affected_estimate", rowsAffected);
    json::put(o, "cross_engine_risk", crossEngineRisk);
    return o;
}

} // namespace pindrel

// A new field joins the defaulted equality by itself but reaches this hash only when it is listed
// here.
std::size_t std::hash<pindrel::SchemaChange>::operator()(const pindrel::SchemaChange& c) const noexcept
{
    return pindrel::hashing::of(c.kind, c.impact, c.table, c.column, c.sql, c.rationale, c.risk, c.rowsAffected,
                                c.crossEngineRisk);
}
