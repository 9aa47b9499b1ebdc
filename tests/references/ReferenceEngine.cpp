/*
 * Scripts an engine that answers a client's requests with one consistent set of made-up records.
 * Builder functions create projects, plans, runs, streams and schedules relative to a fixed
 * moment, and the constructor serialises them into routes. Replies that depend on the request are
 * computed by handlers instead. Each route goes through serve, which remembers its pattern and
 * drops the connection while the shared down flag is set. Afterwards unanswered compares the
 * received requests with the remembered patterns. Many figures are repeated across builders and
 * quoted in texts, so changing one usually means changing its partners.
 */
#include "tests/references/ReferenceEngine.h"

#include "tests/features/mapping/support/MappingEngine.h"

#include <algorithm>
#include <chrono>

namespace pindrel::test {

using namespace std::chrono_literals;

// The fixed present of the whole data set. The text has to be one that parseTimestamp accepts,
// because the result is dereferenced directly.
Timestamp referenceNow() { return *parseTimestamp("2026-12-15T09:30:00Z"); }

namespace {

// Hours and minutes convert to seconds implicitly; finer spans do not, so milliseconds are added
// to a result instead.
Timestamp ago(std::chrono::seconds span) { return referenceNow() - span; }

// Wraps the items' JSON in an object with a single key, such as {"runs":[...]}. Starting from an
// explicit array makes an empty vector come out as [] and not as null.
template <class T>
std::string listBody(const char* key, const std::vector<T>& items)
{
    json::Json list = json::Json::array();
    for (const T& item : items)
        list.push_back(item.toJson());
    return json::Json{{key, list}}.dump();
}

// Sets the reply text alone and leaves what happens afterwards at its default, in contrast to the
// closing reply used while down.
ScriptedReply reply(int status, const std::string& body) { return ScriptedReply{FakeEngine::reply(status, body)}; }

// Returns the raw value of the first parameter with this name, or an empty string when there is
// none. Percent escapes are not decoded. For "/rows?table=orders&kind=insert" and kind, the first
// pass reads table=orders, the second reads kind=insert and returns insert.
std::string queryValue(const std::string& target, const std::string& name)
{
    const auto mark = target.find('?');
    if (mark == std::string::npos)
        return {};
    std::string query = target.substr(mark + 1);
    for (std::size_t at = 0; at <= query.size();) {
        // The last pair has no & after it; find then gives npos, which min turns into the end of
        // the query.
        const auto end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        // Including the equals sign stops a name from matching a longer one that starts the same
        // way.
        if (pair.starts_with(name + "="))
            return pair.substr(name.size() + 1);
        // Steps past the separator. After the last pair this is size + 1, which ends the loop.
        at = end + 1;
    }
    return {};
}

// ---- Projects and connections

std::vector<DaemonProject> projects()
{
    DaemonProject orders;
    orders.id = refs::project;
    orders.name = "Orders";
    orders.status = "active";
    orders.createdAt = ago(24h * 90);
    orders.lastOpenedAt = ago(2h);
    // The three connections and three plans match the lists built below.
    orders.connections = 3;
    orders.plans = 3;
    orders.runs = 14;
    // Each copy inherits what it does not set: billing keeps the creation time and active status,
    // and the legacy project keeps billing's counts.
    DaemonProject billing = orders;
    billing.id = "p-billing";
    billing.name = "Billing archive";
    billing.lastOpenedAt = ago(24h * 12);
    billing.connections = 1;
    billing.plans = 1;
    billing.runs = 2;
    DaemonProject old = billing;
    old.id = "p-legacy";
    old.name = "Legacy CRM";
    old.status = "archived";
    old.lastOpenedAt = ago(24h * 200);
    return {orders, billing, old};
}

DaemonConnection connectionRecord(std::string id, std::string name, std::string engine, std::string host, std::int64_t port)
{
    DaemonConnection c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.engine = std::move(engine);
    c.host = std::move(host);
    c.port = port;
    c.username = "sync_admin";
    c.hasPassword = true;
    return c;
}

// These ids are referred to by the plans, and c-primary also decides which schema the schema route
// returns. The primary keeps the default role, while the other two are set as targets.
std::vector<DaemonConnection> connections()
{
    auto primary = connectionRecord("c-primary", "Shop primary", "mysql_8", "db-primary.internal.example.com", 3306);
    primary.defaultDatabase = "shop";
    auto replica = connectionRecord("c-replica", "Shop replica", "mysql_8", "db-replica.internal.example.com", 3306);
    replica.role = ConnectionRole::target;
    auto warehouse = connectionRecord("c-warehouse", "Warehouse", "postgres_16", "warehouse.internal.example.com", 5432);
    warehouse.role = ConnectionRole::target;
    return {primary, replica, warehouse};
}

// ---- Schemas and the mapping

DiscoveredDatabase shopDatabase()
{
    return database("shop", {table("orders", {column("id", "int", true), column("customer_id", "int"), column("total", "decimal(10,2)"),
                                               column("placed_at", "datetime")}, 184'220),
                             table("customers", {column("id", "int", true), column("name", "varchar(80)"), column("email", "varchar(120)")}, 22'840),
                             table("line_items", {column("id", "bigint", true), column("order_id", "int"), column("sku", "varchar(32)"),
                                                  column("quantity", "int")}, 912'400),
                             table("audit_log", {column("id", "bigint", true), column("entry", "text")}, 3'100'000)});
}

DiscoveredDatabase replicaDatabase()
{
    // Derived from the source by position: audit_log must be the last table and total the third
    // column of orders, or the wrong items are altered. The two changes are what salesMapping
    // shows as an unmapped table and a float target.
    DiscoveredDatabase d = shopDatabase();
    d.tables.pop_back();
    d.tables[0].columns[2] = column("total", "float");
    return d;
}

// Declared ahead because salesMapping calls it before its definition.
std::vector<MappingWarning> salesWarnings(const std::string& tableName);

/// The Sales plan's mapping as last checked, its findings on its pairs.
Mapping salesMapping()
{
    Mapping m;
    m.pairs.push_back(tablePair("orders", "orders", true,
                                {columnPair("id", "id", true, true), columnPair("customer_id", "customer_id"),
                                 columnPair("total", "total"), columnPair("placed_at", "placed_at")}));
    m.pairs.push_back(tablePair("customers", "customers", true,
                                {columnPair("id", "id", true, true), columnPair("name", "name"), columnPair("email", "email")}));
    m.pairs.push_back(tablePair("line_items", "line_items", true,
                                {columnPair("id", "id", true, true), columnPair("order_id", "order_id"), columnPair("sku", "sku"),
                                 columnPair("quantity", "quantity")}));
    // The replica has no audit_log, so the pair has empty target names and is left unselected, as
    // are its columns.
    m.pairs.push_back(tablePair("audit_log", "", false, {columnPair("id", "", false), columnPair("entry", "", false)}));
    // Index 2 is total in the pair list above; the types repeat those of the two schemas.
    m.pairs[0].columns[2].sourceType = "decimal(10,2)";
    m.pairs[0].columns[2].targetType = "float";
    // Deselected pairs get an empty list. The mapping check route applies the same rule, so a
    // fresh check of an unchanged mapping gives the same findings.
    for (auto& p : m.pairs)
        p.warnings = p.selected ? salesWarnings(p.sourceTable) : std::vector<MappingWarning>{};
    return m;
}

/// The check's findings: a lossy total and a key the target lacks.
std::vector<MappingWarning> salesWarnings(const std::string& tableName)
{
    if (tableName == "orders") {
        MappingWarning lossy;
        lossy.severity = WarningSeverity::warn;
        lossy.code = "lossy_cast";
        lossy.table = "orders";
        lossy.column = "total";
        lossy.message = "decimal(10,2) to float may round amounts.";
        lossy.remedy = "Make the target column decimal(10,2).";
        return {lossy};
    }
    if (tableName == "line_items") {
        MappingWarning missing;
        missing.severity = WarningSeverity::error;
        missing.code = "no_unique_key";
        missing.table = "line_items";
        missing.message = "The target table has no unique key on id.";
        missing.remedy = "Add a primary key to line_items in the target.";
        return {missing};
    }
    return {};
}

// Each plan reads shop on the primary and carries the Sales mapping, so the plans differ in
// identity, target and the state that the caller adds.
SavedPlan planRecord(std::string id, std::string name, std::string target, std::string targetDatabase)
{
    SavedPlan p;
    p.id = std::move(id);
    p.name = std::move(name);
    p.sourceConnectionID = "c-primary";
    p.sourceDatabase = "shop";
    p.targetConnectionID = std::move(target);
    p.targetDatabase = std::move(targetDatabase);
    p.updatedAt = ago(24h * 3);
    p.mapping = salesMapping();
    // Counted from the mapping just stored, so the assignment above has to come first.
    p.summary = MappingSummary::counting(*p.mapping);
    return p;
}

// Three states of drift checking: Sales was checked and found without drift, Reporting copy has
// two blocking differences, and Order archive has no check recorded.
std::vector<SavedPlan> plans()
{
    SavedPlan sales = planRecord(refs::salesPlan, "Sales", "c-replica", "shop");
    sales.reconciledAt = ago(3h);
    sales.lastDriftCount = 0;
    sales.lastDriftBlocking = false;
    sales.lastUnmanagedTables = 1;
    SavedPlan reporting = planRecord("plan-reporting", "Reporting copy", "c-warehouse", "analytics");
    reporting.lastDriftCount = 2;
    reporting.lastDriftBlocking = true;
    reporting.reconciledAt = ago(24h * 2);
    SavedPlan archive = planRecord("plan-archive", "Order archive", "c-replica", "shop_archive");
    return {sales, reporting, archive};
}

// ---- Runs

std::vector<SnapshotRunTable> snapshotTables()
{
    const auto tableRun = [](std::string name, std::int64_t rows, std::int64_t ms, std::int64_t chunks) {
        SnapshotRunTable t;
        t.sourceTable = name;
        t.targetTable = name;
        t.state = "succeeded";
        t.rowsEstimated = rows;
        t.rowsCopied = rows;
        t.cleared = "truncated";
        t.activeMs = ms;
        // Whole-number division: 41300 ms of work gives 20650 ms of reading and 13766 ms of
        // writing, which together stay below the active time.
        t.readMs = ms / 2;
        t.writeMs = ms / 3;
        t.chunks = chunks;
        return t;
    };
    return {tableRun("orders", 184'220, 41'300, 37), tableRun("customers", 22'840, 6'100, 5),
            tableRun("line_items", 912'400, 168'900, 183)};
}

std::vector<SnapshotRun> snapshots()
{
    SnapshotRun done;
    done.runID = refs::snapshot;
    done.planID = refs::salesPlan;
    done.planName = "Sales";
    done.name = "Before the December release";
    done.named = true;
    done.state = "succeeded";
    done.startedAt = ago(26h);
    // 216 seconds of wall time, close to the 216300 ms of activity that the three tables add up
    // to.
    done.completedAt = ago(26h) + 3min + 36s;
    done.heartbeatAt = done.completedAt;
    done.tables = snapshotTables();
    done.tablesTotal = 3;
    done.tablesDone = 3;
    // Run totals are summed from the rows so that the two agree: 184220 + 22840 + 912400 = 1119460
    // rows, the figure that overview quotes as text, and 37 + 5 + 183 = 225 chunks.
    for (const auto& t : *done.tables) {
        done.rowsCopied += t.rowsCopied;
        done.rowsEstimated += t.rowsEstimated;
        done.activeMs += t.activeMs;
        done.readMs += t.readMs;
        done.writeMs += t.writeMs;
        done.chunks += t.chunks;
    }
    done.binlogFile = "mysql-bin.000312";
    done.followable = true;
    // Copied after the sums, so the failed run keeps the same table rows, totals and log file;
    // just the fields set below differ.
    SnapshotRun failed = done;
    failed.runID = "snap-0407";
    failed.name = "Reporting copy";
    failed.named = false;
    failed.planID = "plan-reporting";
    failed.planName = "Reporting copy";
    failed.state = "failed";
    failed.startedAt = ago(24h * 4);
    failed.completedAt = ago(24h * 4) + 52s;
    failed.reason = "The target refused a write";
    failed.detail = "ERROR 1114: The table 'line_items' is full";
    failed.remedy = "Free space on the target's volume, then resume.";
    failed.tablesDone = 2;
    failed.tablesFailed = 1;
    failed.followable = false;
    return {done, failed};
}

std::vector<ComparisonTable> comparisonTables()
{
    const auto compared = [](std::string name, std::int64_t rows, std::int64_t missing, std::int64_t differing,
                             std::int64_t extra, std::int64_t ms) {
        ComparisonTable t;
        t.sourceTable = name;
        t.targetTable = name;
        t.state = "succeeded";
        t.sourceRows = rows;
        // Missing rows exist in the source alone and extra rows in the target alone, while
        // differing rows are on both sides and leave the count as it is. For orders that is 184220
        // - 12 + 2 = 184210.
        t.targetRows = rows - missing + extra;
        t.missing = missing;
        t.differing = differing;
        t.extra = extra;
        // For orders 12 + 3 + 2 = 17, for line_items 40 + 0 + 5 = 45, and customers has none. Only
        // a table with zero counts as in sync, so this must be set before the next line.
        t.differences = missing + differing + extra;
        t.inSync = t.differences == 0;
        t.activeMs = ms;
        t.startedAt = ago(50min);
        t.completedAt = ago(50min) + std::chrono::milliseconds(ms);
        return t;
    };
    return {compared("orders", 184'220, 12, 3, 2, 21'400), compared("customers", 22'840, 0, 0, 0, 3'900),
            compared("line_items", 912'400, 40, 0, 5, 96'200)};
}

Comparison comparisonRecord(std::string id, Timestamp started)
{
    Comparison c;
    c.runID = std::move(id);
    c.planID = refs::salesPlan;
    c.planName = "Sales";
    c.name = "shop \u2192 shop";
    c.state = "succeeded";
    c.sourceDatabase = "shop";
    c.targetDatabase = "shop";
    c.startedAt = started;
    // 121 seconds, in keeping with the tables' 21400 + 3900 + 96200 = 121500 ms of activity.
    c.completedAt = started + 2min + 1s;
    c.heartbeatAt = c.completedAt;
    c.tables = comparisonTables();
    c.tablesTotal = 3;
    c.tablesCompared = 3;
    for (const auto& t : *c.tables) {
        c.sourceRows += t.sourceRows;
        c.targetRows += t.targetRows;
        c.missing += t.missing;
        c.differing += t.differing;
        c.extra += t.extra;
        c.activeMs += t.activeMs;
    }
    // 17 + 0 + 45 = 62, which the activity entry in overview states in words.
    c.drift = c.missing + c.differing + c.extra;
    c.excluded = 0;
    return c;
}

std::vector<Comparison> comparisons()
{
    Comparison open = comparisonRecord(refs::comparison, ago(50min));
    Comparison reconciled = comparisonRecord("cmp-0409", ago(24h * 2));
    reconciled.reconciledBy = "rec-0410";
    // A smaller span is a later moment: 47 hours ago is one hour after this comparison started.
    // reconciliationRecord starts at the same time and names cmp-0409 in return.
    reconciled.reconciledAt = ago(24h * 2 - 1h);
    Comparison same = comparisonRecord("cmp-0402", ago(24h * 6));
    same.planID = "plan-archive";
    same.planName = "Order archive";
    same.targetDatabase = "shop_archive";
    same.name = "shop \u2192 shop_archive";
    // The rows were filled with differences and already summed into the run, so both levels have
    // to be reset. Clearing the rows alone would leave the run reporting a drift of 62.
    for (auto& t : *same.tables) {
        t.missing = t.differing = t.extra = t.differences = 0;
        t.targetRows = t.sourceRows;
        t.inSync = true;
    }
    same.missing = same.differing = same.extra = same.drift = 0;
    same.targetRows = same.sourceRows;
    same.inSync = true;
    return {open, reconciled, same};
}

// Makes up the rows behind a comparison's counts. The columns are those of orders whatever table
// is asked for; the name is just echoed.
ComparisonRowPage rowPage(const std::string& tableName, const std::string& kind)
{
    ComparisonRowPage page;
    page.table = tableName;
    page.kind = kind;
    page.keyColumns = {"id"};
    page.columns = {"id", "customer_id", "total", "placed_at"};
    // The counts repeat the orders line of comparisonTables: 12 missing, 3 differing, 2 extra. A
    // kind other than insert or update gets 2, yet the id range and the omitted side below depend
    // on the exact word delete.
    const int count = kind == "insert" ? 12 : kind == "update" ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        ComparisonRow row;
        // Steps of seven give distinct keys: 40100, 40107, 40114 for inserts and updates, 990001
        // and 990008 for deletes.
        const std::string id = std::to_string((kind == "delete" ? 990'001 : 40'100) + i * 7);
        row.key = {id};
        // The key as JSON text, an array holding the id as a string, such as ["40107"].
        row.keyJSON = "[\"" + id + "\"]";
        // The remainders keep each inserted number to one digit so that the date stays well
        // formed. For i = 11 the time is 2026-12-11 08:11:00.
        const RowValues source{id, std::to_string(1200 + i), std::to_string(19 + i) + ".90", "2026-12-1" + std::to_string(i % 5) + " 08:1" + std::to_string(i % 10) + ":00"};
        RowValues target = source;
        // Index 2 is total. The target is one lower than the source, 18.90 against 19.90 for the
        // first row, so an update row differs in exactly this column.
        target[2] = std::to_string(18 + i) + ".90";
        // A row to delete exists in the target alone and a row to insert in the source alone; an
        // update shows both sides.
        if (kind != "delete")
            row.source = source;
        if (kind != "insert")
            row.target = target;
        row.included = true;
        page.rows.push_back(row);
    }
    // Kept and found are equal and below the limit, so the page holds the full result.
    page.kept = count;
    page.found = count;
    page.limit = 200;
    return page;
}

Reconciliation reconciliationRecord()
{
    Reconciliation r;
    r.runID = refs::reconciliation;
    r.planID = refs::salesPlan;
    r.planName = "Sales";
    r.name = "shop \u2192 shop";
    r.state = "succeeded";
    r.sourceDatabase = "shop";
    r.targetDatabase = "shop";
    r.comparedRunID = "cmp-0409";
    // The tables below include deleted rows, which this flag allows.
    r.allowedDeletes = true;
    r.startedAt = ago(24h * 2 - 1h);
    // Reads the start back out of its optional, so the line above has to come first.
    r.completedAt = *r.startedAt + 48s;
    r.heartbeatAt = r.completedAt;
    const auto tableRun = [](std::string name, std::int64_t inserted, std::int64_t updated, std::int64_t deleted) {
        ReconciliationTable t;
        t.sourceTable = name;
        t.targetTable = name;
        t.state = "succeeded";
        t.inserted = inserted;
        t.updated = updated;
        t.deleted = deleted;
        t.changes = inserted + updated + deleted;
        t.attempts = 1;
        // Time grows with the work: 17 changes in orders take 4000 + 90 × 17 = 5530 ms, and
        // customers with none takes 4000. It needs the changes computed two lines earlier.
        t.activeMs = 4'000 + 90 * t.changes;
        return t;
    };
    // The numbers are the missing, differing and extra counts of comparisonTables, turned into
    // inserts, updates and deletes.
    r.tables = std::vector<ReconciliationTable>{tableRun("orders", 12, 3, 2), tableRun("customers", 0, 0, 0),
                                                tableRun("line_items", 40, 0, 5)};
    r.tablesTotal = 3;
    r.tablesReconciled = 3;
    for (const auto& t : *r.tables) {
        r.inserted += t.inserted;
        r.updated += t.updated;
        r.deleted += t.deleted;
        r.changes += t.changes;
        r.activeMs += t.activeMs;
    }
    r.settled = true;
    return r;
}

std::vector<Reconciliation> reconciliations()
{
    Reconciliation script = reconciliationRecord();
    script.runID = "rec-0403";
    script.allowedDeletes = false;
    // The date in the file name is six days before referenceNow, the day on which this run starts.
    script.scriptPath = "/srv/exports/Orders/sales-2026-12-09.sql";
    script.startedAt = ago(24h * 6);
    script.completedAt = ago(24h * 6) + 12s;
    return {reconciliationRecord(), script};
}

CDCStream stream()
{
    CDCStream s;
    s.planID = refs::salesPlan;
    s.planName = "Sales";
    s.state = "stopped";
    s.binlogFile = "mysql-bin.000318";
    s.binlogOffset = 88'412'907;
    s.allowDeletes = true;
    s.lastCycleAt = ago(4min);
    s.heartbeatAt = ago(4min);
    s.cycles = 1'284;
    // The sum of the three kinds below: 31020 + 16874 + 317 = 48211.
    s.rowsApplied = 48'211;
    s.eventsScanned = 1'920'455;
    s.inserted = 31'020;
    s.updated = 16'874;
    s.deleted = 317;
    s.lastCycleMs = 412;
    s.lastCycleRows = 38;
    // 24 seconds after the snapshot in runID completed, as that run took 3 min 36 s from 26 hours
    // ago.
    s.startedAt = ago(26h - 4min);
    s.runID = refs::snapshot;
    return s;
}

std::vector<CDCTableActivity> streamActivity()
{
    const auto activity = [](std::string name, std::int64_t inserts, std::int64_t updates, std::int64_t deletes,
                             std::chrono::seconds before) {
        CDCTableActivity a;
        a.table = std::move(name);
        a.inserts = inserts;
        a.updates = updates;
        a.deletes = deletes;
        a.rangesChecked = 120;
        a.rangesDiffered = 4;
        a.rowsCompared = 48'000;
        a.lastActivityAt = ago(before);
        return a;
    };
    // Adds up to the stream's own counters: inserts 9870 + 21000 + 150 = 31020, updates 12300 +
    // 4500 + 74 = 16874, deletes 210 + 107 = 317. The latest activity is as old as the stream's
    // last cycle.
    return {activity("orders", 9'870, 12'300, 210, 4min), activity("line_items", 21'000, 4'500, 107, 5min),
            activity("customers", 150, 74, 0, 2h)};
}

std::vector<CDCEvent> streamEvents()
{
    const auto event = [](std::int64_t id, std::string level, std::string type, std::string message, std::chrono::seconds before) {
        CDCEvent e;
        e.id = id;
        e.level = std::move(level);
        e.type = std::move(type);
        e.message = std::move(message);
        e.at = ago(before);
        return e;
    };
    // Newest first, with falling ids. The oldest event shares the stream's start time and names
    // the log file that the snapshot recorded.
    return {event(3, "info", "stopped", "Stopped by the user.", 4min),
            event(2, "warn", "retry", "The source closed the connection; reconnected after 2 s.", 3h),
            event(1, "info", "started", "Following from mysql-bin.000312 at 4.", 26h - 4min)};
}

std::vector<DaemonSchedule> schedules()
{
    DaemonSchedule nightly;
    nightly.id = "sch-nightly";
    nightly.planID = refs::salesPlan;
    nightly.name = "Nightly compare";
    nightly.action = "compare";
    nightly.enabled = true;
    nightly.cadence = "daily";
    // Minutes after midnight: 120 is 02:00, as the sentence and the due times say.
    nightly.minute = 120;
    nightly.timezone = "UTC";
    nightly.cadenceSentence = "Every day at 02:00";
    nightly.onMissed = "once";
    nightly.maxPlannedRows = 5'000;
    nightly.nextDueAt = *parseTimestamp("2026-12-16T02:00:00Z");
    nightly.lastFiredAt = *parseTimestamp("2026-12-15T02:00:00Z");
    nightly.lastRunID = refs::comparison;
    // Makes the list present but empty, which differs from leaving the optional unset.
    nightly.activeRuns.emplace();
    DaemonSchedule hourly = nightly;
    hourly.id = "sch-hourly";
    hourly.name = "Hourly snapshot";
    hourly.action = "snapshot";
    hourly.cadence = "interval";
    // An interval has no time of day, so the minute copied from the nightly schedule is cleared.
    hourly.minute.reset();
    hourly.intervalSeconds = 3600;
    hourly.cadenceSentence = "Every hour";
    hourly.nextDueAt = *parseTimestamp("2026-12-15T10:00:00Z");
    hourly.lastFiredAt = *parseTimestamp("2026-12-15T09:00:00Z");
    // Also inherited: without the reset this snapshot schedule would point to a comparison as its
    // last run.
    hourly.lastRunID.reset();
    hourly.lastSkippedAt = *parseTimestamp("2026-12-15T09:00:00Z");
    hourly.lastSkippedReason = "A snapshot of this plan was still running.";
    // Copied from nightly and not from hourly, so it keeps the 02:00 minute and has no skipped run
    // to clear.
    DaemonSchedule weekly = nightly;
    weekly.id = "sch-weekly";
    weekly.planID = "plan-reporting";
    weekly.name = "Weekly reconcile";
    weekly.action = "reconcile";
    weekly.enabled = false;
    weekly.cadence = "weekly";
    weekly.weekdays = 1;
    weekly.cadenceSentence = "Every Sunday at 02:00";
    weekly.autoApply = true;
    // 20 December 2026 is a Sunday, the first one after referenceNow.
    weekly.nextDueAt = *parseTimestamp("2026-12-20T02:00:00Z");
    weekly.lastFiredAt.reset();
    weekly.lastRunID.reset();
    return {nightly, hourly, weekly};
}

OverviewSnapshot overview()
{
    OverviewSnapshot s;
    s.connections = {3, 1};
    // The shop schema has four tables, of which the mapping selects three.
    s.tables = {4, 3};
    s.activeRuns.total = 0;
    std::vector<DaemonSchedule> upcoming = schedules();
    // Three schedules, two of them enabled. Index 1 is the hourly one, due at 10:00 and so ahead
    // of the nightly one at 02:00 the next day.
    s.schedules = {3, 2, upcoming[1]};
    // Soonest first, which reverses the order in schedules; the disabled weekly schedule is left
    // out.
    s.upcoming = {upcoming[1], upcoming[0]};
    // Newest first. The ages are roughly the completion times of the runs named, for example 50
    // minutes less the two that the comparison took.
    s.recent = {OverviewActivity{refs::comparison, "compare", "Comparison of Sales found 62 differences",
                                 std::string("orders, line_items"), "warn", ago(48min)},
                OverviewActivity{refs::snapshot, "snapshot", "Snapshot of Sales finished", std::string("1,119,460 rows"),
                                 "info", ago(26h - 4min)},
                OverviewActivity{"snap-0407", "snapshot", "Snapshot of Reporting copy failed",
                                 std::string("The target refused a write"), "error", ago(24h * 4)}};
    s.planHealth.score = 68;
    s.planHealth.status = "fair";
    const auto component = [](std::string key, std::string label, std::int64_t weight, std::int64_t score) {
        PlanHealthComponent c;
        c.key = std::move(key);
        c.label = std::move(label);
        c.weight = weight;
        c.score = score;
        // Uses the member because the parameter was moved from above.
        c.detail = c.label + " within the week";
        return c;
    };
    s.planHealth.components = {component("compare", "Compared", 40, 90), component("repair", "Reconciled", 35, 60),
                               component("snapshot", "Snapshotted", 25, 40)};
    const auto planScore = [&](std::string id, std::string name, std::int64_t score, std::string status) {
        PlanHealthScore p;
        p.planID = std::move(id);
        p.name = std::move(name);
        p.score = score;
        p.status = std::move(status);
        // Two halves with the same score, so their weighted mean is the plan's own score: 84 and
        // 84 give 84.
        p.components = {component("compare", "Compared", 50, score), component("repair", "Reconciled", 50, score)};
        return p;
    };
    s.planHealth.plans = {planScore(refs::salesPlan, "Sales", 84, "healthy"),
                          planScore("plan-reporting", "Reporting copy", 38, "at_risk"),
                          planScore("plan-archive", "Order archive", 72, "fair")};
    return s;
}

NotificationSettings notificationSettings()
{
    NotificationSettings s;
    s.enabled = true;
    s.sendWhen = "on_failure";
    s.events = {"comparison", "reconciliation", "cdc"};
    s.testedAt = ago(24h * 5);
    s.channel.authorization = "authorized";
    s.channel.reportedAt = ago(10min);
    s.channel.running = true;
    return s;
}

AgentState agentState()
{
    AgentState a;
    a.installed = a.managed = a.healthy = a.loaded = a.running = a.programExists = true;
    a.pid = 4242;
    // Despite the field's name, the value is the path of a systemd user unit.
    a.plistPath = "/tmp/pindrel-references-home/.config/systemd/user/org.pindrel.desktop.engine.service";
    a.program = a.bundledProgram = "/opt/Pindrel.app/Contents/Library/LaunchServices/pindreld";
    a.logPath = "/tmp/pindrel-references-home/.local/state/Pindrel/engine.log";
    a.errorLogPath = "/tmp/pindrel-references-home/.local/state/Pindrel/engine.err.log";
    return a;
}

} // namespace

// Registers the routes. Fixed bodies are serialised once, here. Lists and single records come from
// repeated calls to the same builders, which agree because the builders depend on constants and
// not on the clock.
ReferenceEngine::ReferenceEngine()
{
    serve("GET /v1/status", DaemonStatus{"idle", 0, 0, "e-reference", "1.4.0"}.toJson().dump());
    serve("GET /v1/config", json::Json{{"config", json::Json::array()}}.dump());
    serve("GET /v1/activity", json::Json{{"working", json::Json::array()}}.dump());
    serve("GET /v1/agent", agentState().toJson().dump());
    serve("GET /v1/schedules/next", json::Json{{"scheduled", false}}.dump());

    serve("GET /v1/projects", listBody("projects", projects()));
    // Opening a project succeeds with no content, hence the empty body.
    serve("POST /v1/projects/*/open", "", 204);
    serve("GET /v1/connections", listBody("connections", connections()));
    serve("GET /v1/plans", listBody("plans", plans()));
    // One route for each known id, not a wildcard, so a request for another plan shows up in
    // unanswered.
    for (const SavedPlan& p : plans())
        serve("GET /v1/plans/" + p.id, p.toJson().dump());
    serve("GET /v1/overview", overview().toJson().dump());
    serve("GET /v1/schedules", listBody("schedules", schedules()));
    serve("GET /v1/notifications", notificationSettings().toJson().dump());
    serve("GET /v1/exports/settings",
          ExportSettings{"/tmp/pindrel-references-home/Pindrel Exports", "/tmp/pindrel-references-home/Pindrel Exports", false, std::nullopt}.toJson().dump());

    serve("GET /v1/snapshots", listBody("runs", snapshots()));
    for (const SnapshotRun& r : snapshots())
        serve("GET /v1/snapshots/" + r.runID, r.toJson().dump());
    serve("GET /v1/comparisons", listBody("runs", comparisons()));
    for (const Comparison& c : comparisons())
        serve("GET /v1/comparisons/" + c.runID, c.toJson().dump());
    // The run id is not looked at: each comparison answers with the same rows, shaped by the table
    // and kind in the query.
    serve("GET /v1/comparisons/*/rows", [](const ReceivedRequest& r) {
        return reply(200, rowPage(queryValue(r.target, "table"), queryValue(r.target, "kind")).toJson().dump());
    });
    serve("GET /v1/repairs", listBody("runs", reconciliations()));
    for (const Reconciliation& r : reconciliations())
        serve("GET /v1/repairs/" + r.runID, r.toJson().dump());
    serve("GET /v1/cdc", listBody("streams", std::vector<CDCStream>{stream()}));
    serve("GET /v1/plans/*/cdc/activity", listBody("tables", streamActivity()));
    serve("GET /v1/plans/*/cdc/events", listBody("events", streamEvents()));

    // The mapping editor: both ends' schemas, and a check that finds what salesWarnings says.
    serve("GET /v1/connections/*/schema", [](const ReceivedRequest& r) {
        // The trailing slash makes the whole id match. Other connections, the warehouse included,
        // get the replica's schema.
        const bool source = r.target.starts_with("/v1/connections/c-primary/");
        return reply(200, (source ? shopDatabase() : replicaDatabase()).toJson().dump());
    });
    serve("GET /v1/connections/*/databases", json::Json{{"databases", {"shop", "shop_archive"}}}.dump());
    serve("POST /v1/connections/*/validate", [](const ReceivedRequest&) {
        ProbeEnvelope e;
        e.validation.ok = true;
        e.databases = std::vector<std::string>{"shop", "shop_archive"};
        return reply(200, e.toJson().dump());
    });
    // Opening the plan checks it for drift: none.
    serve("POST /v1/plans/*/reconcile", [](const ReceivedRequest& r) {
        const Mapping m = salesMapping();
        // Echoes the query's apply, where anything but the exact text true counts as false. The
        // mapping returned is the Sales one whichever plan is named.
        const bool apply = queryValue(r.target, "apply") == "true";
        return reply(200, ReconcileEnvelope{m, MappingSummary::counting(m), {}, std::vector<std::string>{}, apply, false, true}
                              .toJson()
                              .dump());
    });
    serve("POST /v1/mappings/check", [](const ReceivedRequest& r) {
        // Starts from the mapping in the request, so edits made by the client survive in the reply
        // and just the warnings are replaced. Deselecting line_items, for example, removes its
        // error. A body without the mapping key makes at() throw.
        Mapping m = json::decode<Mapping>(json::Json::parse(r.body).at("mapping").dump());
        for (auto& p : m.pairs)
            p.warnings = p.selected ? salesWarnings(p.sourceTable) : std::vector<MappingWarning>{};
        // Counted after the loop, so the summary describes the mapping as it is sent.
        return reply(200, PreviewEnvelope{m, MappingSummary::counting(m), std::nullopt}.toJson().dump());
    });
}

void ReferenceEngine::serve(const std::string& methodAndPath, std::string body, int status)
{
    // Wraps the fixed body in a handler and passes it to the other overload, so fixed routes are
    // recorded and obey the down flag too. The handler owns the text and can answer repeated
    // requests.
    serve(methodAndPath, [body = std::move(body), status](const ReceivedRequest&) { return reply(status, body); });
}

void ReferenceEngine::serve(const std::string& methodAndPath, Handler handler)
{
    served_.push_back(methodAndPath);
    // The handler copies the pointer and not the flag's value, so a later change reaches routes
    // that are already registered. The flag is read on each request, before the real handler runs.
    route(methodAndPath, [down = down_, handler = std::move(handler)](const ReceivedRequest& r) {
        if (down->load())
            return ScriptedReply{"", AfterReply::Close};
        return handler(r);
    });
}

// Lists each distinct method and path that was requested but matches no served pattern; the set
// merges repeats. A served path requested while down is not listed, since patterns are compared
// and not replies.
std::set<std::string> ReferenceEngine::unanswered() const
{
    // A `*` stands for one segment, as in the route table.
    const auto matches = [](const std::string& pattern, const std::string& key) {
        std::size_t p = 0;
        std::size_t k = 0;
        while (p < pattern.size() && k < key.size()) {
            if (pattern[p] == '*') {
                k = std::min(key.find('/', k), key.size());
                ++p;
            } else if (pattern[p++] != key[k++]) {
                return false;
            }
        }
        // Both must be used up, or "GET /v1/plans" would also match "GET /v1/plans/plan-archive".
        return p == pattern.size() && k == key.size();
    };
    std::set<std::string> missing;
    for (const auto& r : engine.requests()) {
        // The query is cut off because patterns hold none. Without a question mark find gives npos
        // and the whole target is kept.
        const std::string key = r.method + " " + r.target.substr(0, r.target.find('?'));
        // A connection that closed before it sent a request (a monitor's read dropped while down) asks nothing.
        if (r.method.empty())
            continue;
        if (std::none_of(served_.begin(), served_.end(), [&](const std::string& s) { return matches(s, key); }))
            missing.insert(key);
    }
    return missing;
}

} // namespace pindrel::test
