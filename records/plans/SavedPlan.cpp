/*
 * Moves a stored plan between JSON and SavedPlan and derives its check state from the optional
 * drift fields the reply carries. The state is worked out again on each call and toJson leaves it
 * out. It therefore follows the fields without any step to refresh it.
 */
#include "records/plans/SavedPlan.h"

namespace pindrel {

SavedPlan::CheckState SavedPlan::checkState() const
{
    // Tested first because both other states carry this time: a drift count without it still gives
    // NeverChecked, and the dereferences below rely on this return.
    if (!reconciledAt)
        return CheckState::neverChecked();
    // An absent count and a count of 0 both fall through to PlanVerified. A count of 3 without a
    // blocking flag gives Differs with count 3 and blocking false.
    if (lastDriftCount && *lastDriftCount != 0)
        return CheckState::differs(*lastDriftCount, lastDriftBlocking.value_or(false), *reconciledAt);
    return CheckState::planVerified(*reconciledAt, lastUnmanagedTables.value_or(0));
}

SavedPlan SavedPlan::fromJson(const json::Object& o)
{
    SavedPlan p;
    p.id = o.req<std::string>("id");
    p.name = o.req<std::string>("name");
    p.mapping = o.opt<Mapping>("mapping");
    p.summary = o.opt<MappingSummary>("summary");
    p.beforeSQL = o.opt<std::string>("before_sql");
    p.afterSQL = o.opt<std::string>("after_sql");
    p.sourceConnectionID = o.req<std::string>("source_connection_id");
    p.sourceDatabase = o.req<std::string>("source_database");
    p.targetConnectionID = o.req<std::string>("target_connection_id");
    p.targetDatabase = o.req<std::string>("target_database");
    p.updatedAt = o.req<Timestamp>("updated_at");
    p.reconciledAt = o.opt<Timestamp>("reconciled_at");
    p.lastDriftCount = o.opt<std::int64_t>("last_drift_count");
    p.lastDriftBlocking = o.opt<bool>("last_drift_blocking");
    p.lastUnmanagedTables = o.opt<std::int64_t>("last_unmanaged_tables");
    return p;
}

json::Json SavedPlan::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "name", name);
    json::put(o, "mapping", mapping);
    json::put(o, "summary", summary);
    json::put(o, "before_sql", beforeSQL);
    json::put(o, "after_sql", afterSQL);
    json::put(o, "source_connection_id", sourceConnectionID);
    json::put(o, "source_database", sourceDatabase);
    json::put(o, "target_connection_id", targetConnectionID);
    json::put(o, "target_database", targetDatabase);
    json::put(o, "updated_at", updatedAt);
    json::put(o, "reconciled_at", reconciledAt);
    json::put(o, "last_drift_count", lastDriftCount);
    json::put(o, "last_drift_blocking", lastDriftBlocking);
    json::put(o, "last_unmanaged_tables", lastUnmanagedTables);
    return o;
}

} // namespace pindrel
