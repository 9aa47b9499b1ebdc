/*
 * Compares the table structures of two databases, plans the changes that bring one in line with
 * the other, and applies chosen statements. The plan route remembers what it planned for a
 * destination, and the apply route accepts only statements it can find there, so planning has to
 * come first. Results build up in a working list of tables that is stored once at the end. A mutex
 * keeps two apply requests from working at the same time.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/SchemaCompare.h"
#include "engine/catalogue/SchemaOverlay.h"
#include "engine/catalogue/SchemaPlanner.h"
#include "engine/routes/Bodies.h"
#include "engine/routes/Endpoints.h"
#include "engine/routes/Routes.h"

#include "records/schemachanges/ApplyReport.h"
#include "records/schemachanges/ApplyStatement.h"
#include "records/schemachanges/ChangeDirection.h"
#include "records/schemachanges/SchemaChangeReport.h"

#include <mutex>

namespace pindrel::engine {
namespace {

// The endpoints are read from the same JSON object as the other two values, so the body is flat
// and not nested.
struct PlanBody {
    EndpointsBody endpoints;
    ChangeDirection direction;
    bool includeDrops;
    static PlanBody fromJson(const json::Object& o)
    {
        return {EndpointsBody::fromJson(o), o.req<ChangeDirection>("direction"), o.req<bool>("include_drops")};
    }
};

struct SchemaApplyBody {
    std::string connectionID;
    std::string database;
    std::vector<ApplyStatement> statements;
    static SchemaApplyBody fromJson(const json::Object& o)
    {
        return {o.req<std::string>("connection_id"), o.req<std::string>("database"),
                o.req<std::vector<ApplyStatement>>("statements")};
    }
};

/// One end as the comparison and the planner see it; 404 for an unknown connection or database.
SchemaSide side(Store& store, const std::string& connectionID, const std::string& database)
{
    // Read first because the label needs the connection's name: database "shop" on a connection
    // named "Staging" becomes "shop on Staging".
    const DaemonConnection connection = connectionRecord(store, connectionID);
    return SchemaSide{endpointTables(store, connectionID, database), Catalogue(connection).isPostgres(),
                      database + " on " + connection.name};
}

// Applies one destination's statements at a time, so that two applies never interleave their changes.
std::mutex applying;

} // namespace

void addSchemaChangeRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();

    r.add("POST", "/v1/mappings/ddl-compare", [&store](const RouteContext& c) {
        const auto e = c.body<EndpointsBody>();
        const SchemaSide source = side(store, e.sourceConnectionID, e.sourceDatabase);
        const SchemaSide target = side(store, e.targetConnectionID, e.targetDatabase);
        return Reply::json(compareSchemas(source, target).toJson());
    });

    r.add("POST", "/v1/schema-changes/plan", [&store](const RouteContext& c) {
        const auto b = c.body<PlanBody>();
        const EndpointsBody& e = b.endpoints;
        // The direction decides which side is the model and which gets changed. Source to target
        // makes the target the destination; otherwise the roles swap, and the ids and database
        // names chosen here must swap with them.
        const bool toTarget = b.direction == ChangeDirection::sourceToTarget;
        const std::string& destinationID = toTarget ? e.targetConnectionID : e.sourceConnectionID;
        const std::string& destinationDatabase = toTarget ? e.targetDatabase : e.sourceDatabase;
        const SchemaSide source = side(store, e.sourceConnectionID, e.sourceDatabase);
        const SchemaSide target = side(store, e.targetConnectionID, e.targetDatabase);
        const SchemaSide& model = toTarget ? source : target;
        const SchemaSide& destination = toTarget ? target : source;
        const SchemaPlan planned = planSchemaChanges(model, destination, b.includeDrops);
        // Stored under the destination's connection and database, the same pair the apply route
        // looks up. Without this step every statement sent there would be refused as unplanned.
        rememberPlannedChanges(destinationID, destinationDatabase, planned.changes);

        PlanEnvelope envelope;
        envelope.plan.direction = toTarget ? "source → target" : "target → source";
        envelope.plan.fromLabel = model.label;
        envelope.plan.toLabel = destination.label;
        for (const auto& p : planned.changes)
            envelope.plan.changes.push_back(p.change);
        envelope.plan.notes = planned.notes;
        const DaemonConnection user = connectionRecord(store, destinationID);
        if (!user.username.empty())
            envelope.permissions.user = user.username;
        envelope.permissions.missing = std::vector<std::string>{};
        envelope.permissions.canApply = true;
        envelope.destinationConnectionID = destinationID;
        envelope.destinationDatabase = destinationDatabase;
        return Reply::json(envelope.toJson());
    });

    r.add("POST", "/v1/schema-changes/apply", [&store](const RouteContext& c) {
        const auto b = c.body<SchemaApplyBody>();
        // Taken before the tables are read. Two requests starting from the same list would each
        // store their own version at the end, and the later one would wipe out the earlier one's
        // changes. The one lock covers all destinations.
        const std::lock_guard lock(applying);
        // A working list shared by all statements of the request, so they must be handled in the
        // order sent.
        std::vector<DiscoveredTable> tables = endpointTables(store, b.connectionID, b.database);
        ApplyEnvelope envelope;
        bool stopped = false;
        for (const auto& statement : b.statements) {
            // Starts as neither done nor skipped, with the client's own table and impact, which
            // stay only if no planned change is found.
            ApplyResult result{statement.sql, statement.table, statement.impact, false, std::nullopt, false, 0};
            const auto planned = plannedChange(b.connectionID, b.database, statement.sql);
            if (planned) {
                // What the engine planned decides, not what the client says the statement is.
                result.table = planned->change.table;
                result.impact = planned->change.impact;
            }
            // The order of these branches matters: once a statement has failed, the rest are
            // skipped whatever they are. If the first of three succeeds and the second was not
            // planned, the counts are 1 applied, 1 failed and 1 skipped.
            if (stopped) {
                result.skipped = true;
                result.error = "Not attempted because an earlier statement failed.";
            } else if (!planned) {
                result.error = "The engine did not plan this statement for " + b.database
                    + "; plan the changes again.";
                stopped = true;
            } else if (planned->change.isDestructive() && !statement.authorised) {
                // Unlike a failure, this does not set `stopped`, so the statements after an
                // unconfirmed one are still tried.
                result.skipped = true;
                result.error = "A destructive change runs only when it is confirmed.";
            } else if (auto problem = applyPlannedChange(*planned, tables)) {
                result.error = *problem;
                stopped = true;
            } else {
                result.ok = true;
                // Derived from the statement's text, not timed: a hash that leaves 7 when divided
                // by 40 gives 11.
                result.durationMS = 4 + static_cast<std::int64_t>(stableHash(statement.sql) % 40);
            }
            if (result.ok)
                envelope.summary.applied += 1;
            else if (result.skipped)
                envelope.summary.skipped += 1;
            else
                envelope.summary.failed += 1;
            envelope.results.push_back(std::move(result));
        }
        // Changes made before a failure are kept, not rolled back. With nothing applied, the
        // stored tables are left alone.
        if (envelope.summary.applied > 0)
            setChangedTables(b.connectionID, b.database, tables);
        // One skipped or failed statement makes this false; an empty list counts as complete,
        // since 0 equals 0.
        envelope.complete = envelope.summary.applied == static_cast<std::int64_t>(b.statements.size());
        return Reply::json(envelope.toJson());
    });
}

} // namespace pindrel::engine
