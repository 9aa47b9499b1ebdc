/*
 * Converts one statement's outcome to and from JSON, and derives its id and hash.
 */
#include "records/schemachanges/ApplyResult.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

// Only the SQL enters, so the same statement reported twice, once ok and once failed, gives one id
// for two unequal results.
std::string ApplyResult::id() const { return std::to_string(std::hash<std::string>{}(sql)); }

ApplyResult ApplyResult::fromJson(const json::Object& o)
{
    ApplyResult r;
    r.sql = o.req<std::string>("sql");
    r.table = o.req<std::string>("table");
    r.impact = o.req<ChangeImpact>("impact");
    r.ok = o.req<bool>("ok");
    // Optional and not tied to ok: a failed result without an error text still reads.
    r.error = o.opt<std::string>("error");
    r.skipped = o.req<bool>("skipped");
    r.durationMS = o.req<std::int64_t>("duration_ms");
    return r;
}

json::Json ApplyResult::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "sql", sql);
    json::put(o, "table", table);
    json::put(o, "impact", impact);
    json::put(o, "ok", ok);
    json::put(o, "error", error);
    json::put(o, "skipped", skipped);
    json::put(o, "duration_ms", durationMS);
    return o;
}

} // namespace pindrel

// Covers all seven fields that equality compares, unlike id().
std::size_t std::hash<pindrel::ApplyResult>::operator()(const pindrel::ApplyResult& r) const noexcept
{
    return pindrel::hashing::of(r.sql, r.table, r.impact, r.ok, r.error, r.skipped, r.durationMS);
}
