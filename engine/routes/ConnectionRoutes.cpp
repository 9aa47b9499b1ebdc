/*
 * Registers the HTTP routes that create, list, probe, change, validate, delete and browse database
 * connections. A request body becomes a ConnectionPayload, which is copied onto a
 * DaemonConnection; validateNow then attaches a probe result and databasesIf adds the database
 * list when that probe succeeded. Handlers that probe do so on a private copy before they enter
 * store.write, then look the record up again inside it, because it may have changed or gone in
 * between. Replies pass the record through aged, so the age of a validation is worked out per
 * answer. The browsing routes read a Catalogue built from a copy of the record.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/Probe.h"
#include "engine/routes/Endpoints.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/state/Clock.h"
#include "engine/routing/ListBody.h"

#include "records/connections/SavedConnection.h"
#include "records/connections/DatabaseEngine.h"
#include "records/connections/ProbeOutcome.h"
#include "records/schema/DiscoveredDatabase.h"
#include "records/schema/SourceTable.h"

namespace pindrel::engine {
namespace {

/// The connection body the client sends; the password is used for the request only and never kept.
struct ConnectionPayload {
    std::string name;
    ConnectionRole role;
    ConnectionKind kind;
    DatabaseEngine engine;
    std::string host;
    std::int64_t port;
    std::string username;
    std::string defaultDatabase;
    std::string notes;
    TLSMode tlsMode;
    // Asks for a probe as part of a create or update; when false, create leaves the validation
    // absent and update leaves the stored one as it is.
    bool validate;
    // Absent and empty mean different things on update: absent keeps the current password flag
    // unless the server or user changed, while an empty text clears it.
    std::optional<std::string> password;

    // The braces fill the members by position, so the order here has to follow the order of the
    // declarations above. Only the password may be missing from the body.
    static ConnectionPayload fromJson(const json::Object& o)
    {
        return {o.req<std::string>("name"), o.req<ConnectionRole>("role"), o.req<ConnectionKind>("kind"),
                o.req<DatabaseEngine>("engine"), o.req<std::string>("host"), o.req<std::int64_t>("port"),
                o.req<std::string>("username"), o.req<std::string>("default_database"), o.req<std::string>("notes"),
                o.req<TLSMode>("tls_mode"), o.req<bool>("validate"), o.opt<std::string>("password")};
    }

    // Leaves id, hasPassword and validation alone; each handler decides those itself, since they
    // depend on more than the payload.
    void applyTo(DaemonConnection& c) const
    {
        c.name = name;
        c.role = role;
        c.kind = kind;
        // The text and its label come from the same enum value, so the two cannot disagree after
        // an update.
        c.engine = std::string(json::toText(engine));
        c.engineLabel = std::string(title(engine));
        c.host = host;
        c.port = port;
        c.username = username;
        c.defaultDatabase = defaultDatabase;
        c.notes = notes;
        c.tlsMode = tlsMode;
    }
};

// The caller reads the clock before the probe starts, so the age of a validation counts from the
// start of the check and includes its latency. A failed probe is a normal result with ok false and
// an error, not an exception raised here.
ConnectionValidation validateNow(const DaemonConnection& c, Timestamp now)
{
    const ProbeResult probe = probeServer(c.host, c.port);
    ConnectionValidation v;
    v.at = now;
    v.ok = probe.ok;
    v.error = probe.error;
    v.latencyMillis = probe.latencyMillis;
    // The catalogue is asked for a version only once the server answered; otherwise version and
    // engine keep their defaults. The engine reported is the one configured on the connection.
    if (probe.ok) {
        v.serverVersion = Catalogue(c).serverVersion();
        v.engineDetected = c.engine;
    }
    return v;
}

// An absent result means the connection has no successful validation, which a client can tell
// apart from a server that was reached but lists no databases.
std::optional<std::vector<std::string>> databasesIf(const DaemonConnection& c)
{
    if (c.validation && c.validation->ok)
        return Catalogue(c).databases();
    return std::nullopt;
}

/// The stored validation with its age as of now.
DaemonConnection aged(DaemonConnection c, Timestamp now)
{
    // Works on the by-value parameter, so the stored record keeps its old age field. The cast
    // drops fractions: a validation 59.9 seconds old is reported as 59.
    if (c.validation)
        c.validation->ageSeconds = std::chrono::duration_cast<std::chrono::seconds>(now - c.validation->at).count();
    return c;
}

} // namespace

void addConnectionRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    r.add("GET", "/v1/connections", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            ListBody body("connections");
            for (const auto& e : state.connections)
                if (e.project == project)
                    body.add(aged(e.record, clock.now()).toJson());
            return std::move(body).reply();
        });
    });

    // Checks settings that have not been saved: the draft exists only for this request, under a
    // fixed id, and nothing is written to the store.
    r.add("POST", "/v1/connections/probe", [&clock](const RouteContext& c) {
        const auto payload = c.body<ConnectionPayload>();
        DaemonConnection draft;
        draft.id = "probe";
        payload.applyTo(draft);
        draft.validation = validateNow(draft, clock.now());
        return Reply::json(ProbeEnvelope{*draft.validation, databasesIf(draft)}.toJson());
    });

    r.add("POST", "/v1/connections", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto payload = c.body<ConnectionPayload>();
        DaemonConnection created;
        created.id = newId("conn");
        payload.applyTo(created);
        // Only the fact that a password was given is recorded; an absent and an empty password
        // both give false.
        created.hasPassword = payload.password && !payload.password->empty();
        // Probing happens before store.write, so the change to the state does not wait for the
        // server to answer.
        if (payload.validate)
            created.validation = validateNow(created, clock.now());
        return store.write([&](EngineState& state) {
            // Throws 404 for an unknown project before anything is added, so no connection can be
            // stored under a project that does not exist.
            requireProject(state, project);
            state.connections.push_back({project, created, clock.now()});
            return Reply::json(CreateEnvelope{aged(created, clock.now()), databasesIf(created)}.toJson());
        });
    });

    r.add("GET", "/v1/connections/{}", [&store, &clock](const RouteContext& c) {
        return Reply::json(aged(connectionRecord(store, c.param(0)), clock.now()).toJson());
    });

    // Works in two passes: the first prepares and, if asked, validates a copy of the record; the
    // second repeats the same decisions on the stored record. Keep the password rules of both
    // passes alike.
    r.add("PUT", "/v1/connections/{}", [&store, &clock](const RouteContext& c) {
        const auto payload = c.body<ConnectionPayload>();
        DaemonConnection updated = connectionRecord(store, c.param(0));
        // Has to be compared before applyTo overwrites the old values. Changing only the name
        // leaves this false and keeps the password flag; changing port 3306 to 3307 makes it true,
        // and without a new password the flag is cleared.
        const bool moved = updated.host != payload.host || updated.port != payload.port
            || updated.username != payload.username;
        payload.applyTo(updated);
        if (payload.password)
            updated.hasPassword = !payload.password->empty();
        else if (moved)
            updated.hasPassword = false; // a stored password never follows the connection to another server
        if (payload.validate)
            updated.validation = validateNow(updated, clock.now());
        // The payload is applied again to the record as it stands now, so that a validation that ended
        // meanwhile is kept unless this request validated itself.
        return store.write([&](EngineState& state) {
            // Looks the connection up again by id, which gives a 404 if it was deleted while the
            // probe ran. The comparison below then uses the values stored now, not those read at
            // the start.
            DaemonConnection& stored = requireConnection(state, updated.id).record;
            const bool movedNow = stored.host != payload.host || stored.port != payload.port
                || stored.username != payload.username;
            payload.applyTo(stored);
            if (payload.password)
                stored.hasPassword = !payload.password->empty();
            else if (movedNow)
                stored.hasPassword = false;
            // The probe ran against the payload's host and port, which applyTo has just stored, so
            // the result belongs to the record it is attached to.
            if (payload.validate)
                stored.validation = updated.validation;
            return Reply::json(CreateEnvelope{aged(stored, clock.now()), databasesIf(stored)}.toJson());
        });
    });

    r.add("POST", "/v1/connections/{}/validate", [&store, &clock](const RouteContext& c) {
        DaemonConnection checked = connectionRecord(store, c.param(0));
        checked.validation = validateNow(checked, clock.now());
        return store.write([&](EngineState& state) {
            // Writes the validation field alone, so edits made to the record during the probe
            // survive. A connection deleted meanwhile gives 404.
            requireConnection(state, checked.id).record.validation = checked.validation;
            return Reply::json(ProbeEnvelope{*checked.validation, databasesIf(checked)}.toJson());
        });
    });

    r.add("DELETE", "/v1/connections/{}", [&store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            // Copied rather than referenced, because erase_if below moves entries about while its
            // predicate still compares against this id.
            const std::string id = requireConnection(state, c.param(0)).record.id;
            // Plans of every project are searched, on both the source and the target side, before
            // the connection is erased.
            for (const auto& p : state.plans)
                if (p.record.sourceConnectionID == id || p.record.targetConnectionID == id)
                    conflict("connection_in_use", "The plan " + p.record.name + " uses this connection.");
            erase_if(state.connections, [&](const auto& e) { return e.record.id == id; });
            return Reply::noContent();
        });
    });

    r.add("GET", "/v1/connections/{}/databases", [&store, &clock](const RouteContext& c) {
        const DaemonConnection conn = connectionRecord(store, c.param(0));
        json::Json body = json::Json::object();
        json::put(body, "databases", Catalogue(conn).databases());
        return Reply::json(body);
    });

    // The first path parameter is the connection, the second the database. The database is checked
    // before its tables are asked for, so an unknown name gives a 404 instead of an empty list.
    r.add("GET", "/v1/connections/{}/databases/{}/tables", [&store, &clock](const RouteContext& c) {
        const DaemonConnection conn = connectionRecord(store, c.param(0));
        const Catalogue catalogue(conn);
        if (!catalogue.hasDatabase(c.param(1)))
            throw ApiFailure(404, "database_not_found", "The server has no database " + c.param(1) + ".");
        std::vector<SourceTable> tables;
        // Reduces each table to a summary: the number of columns, the row estimate, and whether
        // its primary key names at least one column.
        for (const auto& t : catalogue.tables(c.param(1)))
            tables.push_back(SourceTable{t.name, static_cast<std::int64_t>(t.columns.size()), t.rowEstimate,
                                         !t.primaryKey.empty()});
        json::Json body = json::Json::object();
        json::put(body, "tables", tables);
        return Reply::json(body);
    });

    r.add("GET", "/v1/connections/{}/schema", [&store, &clock](const RouteContext& c) {
        const DaemonConnection conn = connectionRecord(store, c.param(0));
        // A missing query parameter becomes an empty name and goes through the same database check
        // as a given one.
        const std::string database = c.query("database").value_or("");
        const Catalogue catalogue(conn);
        if (!catalogue.hasDatabase(database))
            throw ApiFailure(404, "database_not_found", "The server has no database " + database + ".");
        return Reply::json(DiscoveredDatabase{database, catalogue.tables(database)}.toJson());
    });

    r.add("GET", "/v1/connections/{}/ddl", [&store, &clock](const RouteContext& c) {
        const DaemonConnection conn = connectionRecord(store, c.param(0));
        const std::string database = c.query("database").value_or("");
        const Catalogue catalogue(conn);
        if (!catalogue.hasDatabase(database))
            throw ApiFailure(404, "database_not_found", "The server has no database " + database + ".");
        std::string script;
        // The connection's engine decides the dialect of each statement. A blank line follows
        // every statement, and a database without tables gives an empty text.
        for (const auto& t : catalogue.tables(database))
            script += createStatement(t, catalogue.isPostgres()) + "\n\n";
        return Reply::text(script);
    });
}

} // namespace pindrel::engine
