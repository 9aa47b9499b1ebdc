/*
 * Previews and starts snapshots that belong to no plan. Both routes take the same body and pass it
 * through the same check, which compares the source and target catalogues and fills a preflight
 * with one row per table. The preview returns that preflight as it is. The run route repeats the
 * check inside its own write, refuses what is not runnable or not confirmed, and hands only the
 * unblocked tables to startSnapshotRun.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/SchemaOverlay.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/runs/SnapshotStart.h"

#include "records/snapshots/AdHocSnapshot.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

/// The request as the wizard sends it (the client only ever writes it).
struct AdHocBody {
    std::string sourceConnectionID;
    std::string sourceDatabase;
    std::string targetConnectionID;
    std::string targetDatabase;
    // An empty list asks for every table of the source database.
    std::vector<std::string> tables;
    SnapshotMode mode;
    bool createDatabase;
    // Read only by the run route, and only when the copy is destructive.
    std::optional<std::string> confirm;

    static AdHocBody fromJson(const json::Object& o)
    {
        // Values fill the fields by position, so this order must follow the declarations above.
        // Swapping two of the strings would still compile and would mix up source and target.
        return {o.req<std::string>("source_connection_id"), o.req<std::string>("source_database"),
                o.req<std::string>("target_connection_id"), o.req<std::string>("target_database"),
                o.req<std::vector<std::string>>("tables"),  o.req<SnapshotMode>("mode"),
                o.req<bool>("create_database"),             o.opt<std::string>("confirm")};
    }
};


std::string engineText(const DaemonConnection& c) { return c.engineLabel.empty() ? c.engine : c.engineLabel; }

/// The check of the request against both servers' catalogues; nothing is copied.
AdHocPreflight check(const EngineState& state, const std::string& project, const AdHocBody& b)
{
    requireProject(state, project);
    const DaemonConnection& source = requireConnection(state, b.sourceConnectionID).record;
    const DaemonConnection& target = requireConnection(state, b.targetConnectionID).record;
    const Catalogue sourceCatalogue(source), targetCatalogue(target);
    // A missing source database ends the check with a 404. A missing target database does not,
    // because the request may ask for it to be created.
    if (!sourceCatalogue.hasDatabase(b.sourceDatabase))
        throw ApiFailure(404, "database_not_found", "The server has no database " + b.sourceDatabase + ".");
    const auto sourceTables = sourceCatalogue.tables(b.sourceDatabase);

    AdHocPreflight p;
    p.sourceConnection = source.name;
    p.sourceDatabase = b.sourceDatabase;
    p.sourceEngine = engineText(source);
    p.targetConnection = target.name;
    p.targetDatabase = b.targetDatabase;
    p.targetEngine = engineText(target);
    // The exact text a user must type to confirm a destructive copy, for example app@db1:3306. It
    // names the server and login, not the database.
    p.targetIdentifier = target.username + "@" + target.host + ":" + std::to_string(target.port);
    p.mode = json::toText(b.mode);
    p.targetExists = targetCatalogue.hasDatabase(b.targetDatabase);
    // With no target database the list is empty, so no requested table counts as already there.
    const auto targetTables = p.targetExists ? targetCatalogue.tables(b.targetDatabase) : std::vector<DiscoveredTable>{};
    if (p.targetExists) {
        // Set only when the database exists, which keeps an existing but empty database (an empty
        // list) apart from an absent one (no list).
        p.targetTables = std::vector<std::string>{};
        p.tablesUntouched = std::vector<std::string>{};
        for (const auto& t : targetTables) {
            p.targetTables->push_back(t.name);
            if (!findTable(sourceTables, t.name))
                p.tablesUntouched->push_back(t.name);
        }
    }

    std::vector<std::string> names = b.tables;
    if (names.empty())
        for (const auto& t : sourceTables)
            names.push_back(t.name);
    std::vector<AdHocPreflightTable> rows;
    std::vector<std::string> notes;
    for (const auto& name : names) {
        AdHocPreflightTable row;
        row.table = name;
        // Both pointers lead into the table lists above, which must stay unchanged while the rows
        // are built.
        const DiscoveredTable* s = findTable(sourceTables, name);
        const DiscoveredTable* t = findTable(targetTables, name);
        row.targetExists = t != nullptr;
        // A table the source lacks blocks its own row only; the other tables can still be copied.
        if (!s) {
            row.blocked = "The source has no table " + name + ".";
        } else {
            row.columns = static_cast<std::int64_t>(s->columns.size());
            row.rowEstimate = s->rowEstimate;
            row.hasKey = !s->primaryKey.empty();
            if (b.mode == SnapshotMode::append && !row.hasKey)
                row.blocked = "Without a primary key, rows already on the target cannot be matched to update.";
        }
        // Blocked tables will not be copied, so they add nothing to the row estimate, the dropped
        // count or the notes.
        if (!row.blocked) {
            p.rowsEstimated += row.rowEstimate;
            // Counts tables that exist on the target and that this mode would replace. With three
            // names, one blocked and one of the other two on the target, a destructive mode gives
            // 1.
            if (t && isDestructive(b.mode))
                p.tablesDropped += 1;
            // Notes cover columns of the same name whose types differ. They inform and never
            // block; a column found on one side only is not mentioned.
            if (t)
                for (const auto& c : s->columns)
                    for (const auto& tc : t->columns)
                        if (tc.name == c.name && tc.columnType != c.columnType)
                            notes.push_back(name + "." + c.name + ": " + c.columnType + " on the source is "
                                            + tc.columnType + " on the target.");
        }
        rows.push_back(std::move(row));
    }
    p.destructive = p.tablesDropped > 0;
    if (!notes.empty())
        p.notes = notes;

    // Has to be worked out before the rows are moved into the preflight on the next line, since
    // afterwards the vector can no longer be relied on.
    const bool anyCopyable = std::any_of(rows.begin(), rows.end(), [](const auto& r) { return !r.blocked; });
    p.tables = std::move(rows);
    // Only the first problem that applies is reported, and any problem makes the snapshot not
    // runnable. Blocked rows alone do not, as long as one table can be copied.
    if (b.sourceConnectionID == b.targetConnectionID && b.sourceDatabase == b.targetDatabase)
        p.problem = "The source and the target are the same database.";
    else if (!p.targetExists && !b.createDatabase)
        p.problem = "The target server has no database " + b.targetDatabase + ". Choose to create it, or pick another.";
    else if (!anyCopyable)
        p.problem = "No table can be copied.";
    p.runnable = !p.problem;
    return p;
}

/// A copy that creates its database or recreates its tables leaves the target holding the source's
/// shape of every copied table; kept like applied schema changes.
void createCopiedTables(EngineState& state, const AdHocBody& b, const std::vector<SnapshotTableStart>& copied)
{
    const DaemonConnection& source = requireConnection(state, b.sourceConnectionID).record;
    const DaemonConnection& target = requireConnection(state, b.targetConnectionID).record;
    // Starts from the target's own tables and swaps in the source's shape for each copied one. A
    // target with a and b that receives b and c ends with its own a and the source's b and c.
    std::vector<DiscoveredTable> tables = Catalogue(target).tables(b.targetDatabase);
    for (const DiscoveredTable& table : Catalogue(source).tables(b.sourceDatabase)) {
        const bool isCopied = std::any_of(copied.begin(), copied.end(),
                                          [&](const SnapshotTableStart& t) { return t.sourceTable == table.name; });
        if (!isCopied)
            continue;
        // The old entry goes first, so that a name never appears twice in the list.
        std::erase_if(tables, [&](const DiscoveredTable& t) { return t.name == table.name; });
        tables.push_back(table);
    }
    // Passes on the full list, including the tables the copy did not touch.
    setChangedTables(target.id, b.targetDatabase, std::move(tables));
}

} // namespace

void addAdHocSnapshotRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();

    r.add("POST", "/v1/snapshots/preflight", [&store](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<AdHocBody>();
        return store.read([&](const EngineState& state) { return Reply::json(check(state, project, b).toJson()); });
    });

    r.add("POST", "/v1/snapshots/run", [&engine, &store](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<AdHocBody>();
        return store.write([&](EngineState& state) {
            // Checked afresh rather than taken from an earlier preview, because the state may have
            // changed in between and the client sends only the request.
            const AdHocPreflight p = check(state, project, b);
            if (!p.runnable)
                conflict("not_runnable", p.problem.value_or("The snapshot cannot start."));
            // A missing confirmation is compared as empty text, which cannot match because the
            // identifier contains at least "@" and ":".
            if (p.destructive && b.confirm.value_or("") != p.targetIdentifier)
                throw ApiFailure(400, "confirmation_mismatch",
                                 "This copy replaces data on the target. Type " + p.targetIdentifier + " to confirm.");
            SnapshotStart start;
            start.project = project;
            start.sourceConnectionID = b.sourceConnectionID;
            start.sourceDatabase = b.sourceDatabase;
            start.targetConnectionID = b.targetConnectionID;
            start.targetDatabase = b.targetDatabase;
            start.mode = p.mode;
            start.binlogFile = sourceLog(requireConnection(state, b.sourceConnectionID).record).file;
            start.followProblem = "Change capture follows a plan, and this snapshot has none.";
            // The check fills the table list before it returns, so it can be dereferenced. Each
            // table keeps its name on the target, and an existing one is marked "truncated" in
            // every mode but append.
            for (const auto& t : *p.tables)
                if (!t.blocked)
                    start.tables.push_back(SnapshotTableStart{
                        t.table, t.table, t.rowEstimate,
                        t.targetExists && b.mode != SnapshotMode::append ? std::optional<std::string>("truncated")
                                                                        : std::nullopt});
            // Comes after the check, which therefore compared types with the target's earlier
            // shape. When the database exists and the mode does not recreate tables, the target
            // keeps its own definitions.
            if (!p.targetExists || b.mode == SnapshotMode::recreate)
                createCopiedTables(state, b, start.tables);
            return Reply::json(startSnapshotRun(engine, state, start).toJson());
        });
    });
}

} // namespace pindrel::engine
