/*
 * Tallies a report's planned changes by impact and converts the engine's plan reply to and from
 * JSON. The reply is read as an envelope, whose report() copies its four members into the report
 * that counts() works on.
 */
#include "records/schemachanges/SchemaChangeReport.h"

namespace pindrel {

SchemaChangeReport::Counts SchemaChangeReport::counts() const
{
    // Starts from zeros, so an empty plan gives 0, 0, 0; two additive changes and one destructive
    // give 2, 0, 1.
    Counts c;
    for (const SchemaChange& change : plan.changes) {
        switch (change.impact) {
        case ChangeImpact::additive: ++c.additive; break;
        case ChangeImpact::rewrite: ++c.rewrite; break;
        case ChangeImpact::destructive: ++c.destructive; break;
        }
    }
    return c;
}

PlanEnvelope PlanEnvelope::fromJson(const json::Object& o)
{
    PlanEnvelope e;
    e.plan = o.req<SchemaChangePlan>("plan");
    e.permissions = o.req<ChangePermissions>("permissions");
    e.destinationConnectionID = o.req<std::string>("destination_connection_id");
    e.destinationDatabase = o.req<std::string>("destination_database");
    return e;
}

json::Json PlanEnvelope::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "plan", plan);
    json::put(o, "permissions", permissions);
    json::put(o, "destination_connection_id", destinationConnectionID);
    json::put(o, "destination_database", destinationDatabase);
    return o;
}

} // namespace pindrel
