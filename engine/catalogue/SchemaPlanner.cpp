/*
 * Turns the differences between two sides into single statements, each kept with its impact, its
 * risks and the table or column it produces. planSchemaChanges walks both table lists and has the
 * Planner append the changes, with model columns first translated to the destination's family. A
 * plan can then be stored under its connection and database and looked up again by exact SQL text.
 * applyPlannedChange edits a table list in memory from the stored structures and does not read the
 * SQL. The stored plans are process-wide and guarded by one mutex.
 */
#include "engine/catalogue/SchemaPlanner.h"

#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/Dialect.h"
#include "engine/sql/SqlQuoting.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace pindrel::engine {
namespace {

DiscoveredTable* find(std::vector<DiscoveredTable>& tables, const std::string& name)
{
    for (auto& t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

// The cast only lets this overload share the loop above: that loop does not modify the vector, and
// the result is const again here.
const DiscoveredTable* find(const std::vector<DiscoveredTable>& tables, const std::string& name)
{
    return find(const_cast<std::vector<DiscoveredTable>&>(tables), name);
}

const DiscoveredColumn* plannedColumn(const DiscoveredTable& table, const std::string& name)
{
    for (const auto& c : table.columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

std::string family(bool postgres) { return postgres ? "PostgreSQL" : "MySQL"; }

std::string alterTable(const std::string& table, bool postgres)
{
    return "ALTER TABLE " + quoteIdentifier(table, postgres) + " ";
}

// Adds a plain "s" unless the number is 1, so 0 gives "0 rows" and 1 gives "1 row". Words with an
// irregular plural do not fit.
std::string counted(std::int64_t n, const std::string& word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string rows(std::int64_t n) { return counted(n, "row"); }

// Collects the plan for one pair of sides. Both sides are held by reference, so they must outlive
// the planner. SQL is written for the destination's family, since that is where the statements
// run.
struct Planner {
    const SchemaSide& model;
    const SchemaSide& destination;
    SchemaPlan plan;

    bool crossEngine() const { return model.postgres != destination.postgres; }
    bool pg() const { return destination.postgres; }

    // Appends a change and returns it so that the caller can fill in risks and structures. The
    // reference points into a vector and holds only until the next call, which may move the
    // elements.
    PlannedChange& add(std::string kind, ChangeImpact impact, const std::string& table, std::optional<std::string> col,
                       std::string sql, std::string rationale, std::int64_t affected)
    {
        PlannedChange p;
        p.change.kind = std::move(kind);
        p.change.impact = impact;
        p.change.table = table;
        p.change.column = std::move(col);
        p.change.sql = std::move(sql);
        p.change.rationale = std::move(rationale);
        p.change.rowsAffected = affected;
        plan.changes.push_back(std::move(p));
        return plan.changes.back();
    }

    // Gives no text when both sides are of the same family, which leaves the cross-engine risk of
    // the change unset.
    std::optional<std::string> translationRisk(const std::string& what) const
    {
        if (!crossEngine())
            return std::nullopt;
        return "The type of " + what + " is translated from " + family(model.postgres) + " to " + family(pg())
            + "; check that it holds every value.";
    }

    void createTable(const DiscoveredTable& source)
    {
        DiscoveredTable t = source;
        // The new table starts empty, so the model's row count must not travel with the copied
        // structure.
        t.rowEstimate = 0;
        // Columns are translated before the statement is built, so the SQL and the table stored
        // with the change describe the same types.
        for (auto& c : t.columns)
            c = translatedColumn(c, pg());
        PlannedChange& p = add("create_table", ChangeImpact::additive, t.name, std::nullopt, createStatement(t, pg()),
                               model.label + " has the table " + t.name + "; " + destination.label + " does not.", 0);
        p.change.crossEngineRisk = translationRisk("every column of " + t.name);
        // The move comes last because the statement, the rationale and the risk above still read
        // the table.
        p.table = std::move(t);
    }

    void dropTable(const DiscoveredTable& t)
    {
        PlannedChange& p = add("drop_table", ChangeImpact::destructive, t.name, std::nullopt,
                               "DROP TABLE " + quoteIdentifier(t.name, pg()),
                               model.label + " has no table " + t.name + ".", t.rowEstimate);
        p.change.risk = "The table and its " + rows(t.rowEstimate) + " are lost.";
        p.table = t;
    }

    void addColumn(const DiscoveredTable& t, const DiscoveredColumn& modelColumn)
    {
        // The translated column serves both the SQL and the stored change, so applying the change
        // later shows the type that the statement declares.
        const DiscoveredColumn c = translatedColumn(modelColumn, pg());
        PlannedChange& p = add("add_column", ChangeImpact::additive, t.name, c.name,
                               alterTable(t.name, pg()) + "ADD COLUMN " + quoteIdentifier(c.name, pg()) + " "
                                   + columnDefinition(c),
                               model.label + " has the column " + t.name + "." + c.name + "; " + destination.label
                                   + " does not.",
                               t.rowEstimate);
        if (!c.nullable && t.rowEstimate > 0)
            p.change.risk = "The column does not allow NULL, so the " + rows(t.rowEstimate)
                + " already in the table are given the type's default value.";
        p.change.crossEngineRisk = translationRisk(t.name + "." + c.name);
        p.table = t;
        p.column = c;
    }

    void dropColumn(const DiscoveredTable& t, const DiscoveredColumn& c)
    {
        PlannedChange& p = add("drop_column", ChangeImpact::destructive, t.name, c.name,
                               alterTable(t.name, pg()) + "DROP COLUMN " + quoteIdentifier(c.name, pg()),
                               model.label + " has no column " + t.name + "." + c.name + ".", t.rowEstimate);
        p.change.risk = "The column's values in " + rows(t.rowEstimate) + " are lost.";
        p.table = t;
        p.column = c;
    }

    // Covers type and nullability in one statement. The first column is the destination's present
    // one, the second is the model's before translation; the rationale quotes both as their own
    // side declares them.
    void modifyColumn(const DiscoveredTable& t, const DiscoveredColumn& now, const DiscoveredColumn& modelColumn)
    {
        const DiscoveredColumn c = translatedColumn(modelColumn, pg());
        const std::string q = quoteIdentifier(c.name, pg());
        // PostgreSQL changes type and nullability through separate ALTER COLUMN actions, joined
        // here in one statement. MySQL's MODIFY COLUMN restates the full definition instead.
        const std::string sql = pg() ? alterTable(t.name, true) + "ALTER COLUMN " + q + " TYPE " + c.columnType
                + ", ALTER COLUMN " + q + (c.nullable ? " DROP NOT NULL" : " SET NOT NULL")
                                     : alterTable(t.name, false) + "MODIFY COLUMN " + q + " " + columnDefinition(c);
        // Canonical types are compared so that two spellings of one type do not count as a change.
        // When only nullability differs this is false, and the impact is rewrite rather than
        // destructive.
        const bool typeChanges = canonicalType(now.columnType) != canonicalType(c.columnType);
        // Anything fits a text column; other changes of type can lose values.
        const bool lossy = typeChanges && canonicalType(c.columnType) != "varchar(255)";
        PlannedChange& p = add("modify_column", lossy ? ChangeImpact::destructive : ChangeImpact::rewrite, t.name,
                               c.name, sql,
                               model.label + " declares " + t.name + "." + c.name + " as " + columnDefinition(modelColumn)
                                   + "; " + destination.label + " as " + columnDefinition(now) + ".",
                               t.rowEstimate);
        // A change has room for one risk, and possible loss of values takes precedence over the
        // NULL check.
        if (lossy)
            p.change.risk = "Values that do not fit " + c.columnType + " are lost or make the statement fail.";
        else if (!c.nullable && now.nullable)
            p.change.risk = "Rows holding NULL in the column make the statement fail.";
        p.change.crossEngineRisk = translationRisk(t.name + "." + c.name);
        p.table = t;
        p.column = c;
    }
};

// Planned changes by connection and database. The mutex must be held for any access to the map.
struct Remembered {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::vector<PlannedChange>> changes;
};

Remembered& remembered()
{
    static Remembered instance;
    return instance;
}

} // namespace

// Changes come out in the model's table order: a missing table is created, and for a present one
// columns are added or modified before its extra columns are dropped. Dropped tables come at the
// end of the list.
SchemaPlan planSchemaChanges(const SchemaSide& model, const SchemaSide& destination, bool includeDrops)
{
    Planner planner{model, destination, {}};
    // Count what only the destination has while drops are left out. They feed the notes and keep
    // the plan from claiming that both sides match.
    std::int64_t tablesKept = 0, columnsKept = 0;
    for (const auto& m : model.tables) {
        const DiscoveredTable* d = find(destination.tables, m.name);
        if (!d) {
            planner.createTable(m);
            // A created table already has all its columns, so there is nothing to compare column
            // by column.
            continue;
        }
        // Columns are matched by exact name, so a renamed column appears as one to add and one
        // that only the destination has.
        for (const auto& c : m.columns) {
            const DiscoveredColumn* now = plannedColumn(*d, c.name);
            if (!now)
                planner.addColumn(*d, c);
            else if (canonicalType(now->columnType) != canonicalType(c.columnType) || now->nullable != c.nullable)
                planner.modifyColumn(*d, *now, c);
        }
        for (const auto& c : d->columns)
            if (!plannedColumn(m, c.name)) {
                if (includeDrops)
                    planner.dropColumn(*d, c);
                else
                    ++columnsKept;
            }
    }
    for (const auto& d : destination.tables)
        if (!find(model.tables, d.name)) {
            if (includeDrops)
                planner.dropTable(d);
            else
                ++tablesKept;
        }

    auto& notes = planner.plan.notes;
    // An empty list of changes is not enough to report a match: with one extra table and drops
    // left out there are no changes, yet the sides differ.
    if (planner.plan.changes.empty() && tablesKept == 0 && columnsKept == 0)
        notes.push_back(destination.label + " already matches " + model.label + ".");
    // Both counts are always named once either is above zero: one table and no columns reads "1
    // table and 0 columns exist only in ...".
    if (tablesKept + columnsKept > 0)
        notes.push_back(counted(tablesKept, "table") + " and " + counted(columnsKept, "column") + " exist only in "
                        + destination.label + "; drops were not included, so they stay.");
    if (planner.crossEngine())
        notes.push_back("The two sides run different database engines: column types are translated from "
                        + family(model.postgres) + " to " + family(destination.postgres) + ".");
    return planner.plan;
}

// Returns nothing on success and a message on failure. Each check comes before the edit it
// protects, so a refused change leaves the tables as they were.
std::optional<std::string> applyPlannedChange(const PlannedChange& planned, std::vector<DiscoveredTable>& tables)
{
    const SchemaChange& c = planned.change;
    // Points into the vector, so adding or erasing a table makes it invalid. Those branches return
    // at once and do not use it again.
    DiscoveredTable* t = find(tables, c.table);
    if (c.kind == "create_table") {
        if (t)
            return "The table " + c.table + " already exists.";
        tables.push_back(planned.table);
        return std::nullopt;
    }
    if (!t)
        return "The table " + c.table + " does not exist.";
    if (c.kind == "drop_table") {
        std::erase_if(tables, [&](const DiscoveredTable& x) { return x.name == c.table; });
        return std::nullopt;
    }
    // Looked up once for all column changes: for an added column a hit is the error, for the other
    // kinds a miss is.
    auto it = std::find_if(t->columns.begin(), t->columns.end(),
                           [&](const DiscoveredColumn& x) { return x.name == planned.column.name; });
    if (c.kind == "add_column") {
        if (it != t->columns.end())
            return "The table " + c.table + " already has the column " + planned.column.name + ".";
        DiscoveredColumn added = planned.column;
        // Ordinals start at 1 and the column goes last, so in a table of three columns it becomes
        // number 4, whatever its place in the model.
        added.ordinal = static_cast<std::int64_t>(t->columns.size()) + 1;
        // Adding a column does not extend the table's existing primary key, even when the model
        // has the column in its own key.
        added.primaryKey = false;
        t->columns.push_back(added);
        return std::nullopt;
    }
    if (it == t->columns.end())
        return "The table " + c.table + " has no column " + planned.column.name + ".";
    if (c.kind == "drop_column") {
        if (it->primaryKey)
            return "The column " + planned.column.name + " is part of the primary key.";
        t->columns.erase(it);
        // Closes the gap in the numbering: dropping the second of three columns leaves 1 and 3,
        // which become 1 and 2.
        for (std::size_t i = 0; i < t->columns.size(); ++i)
            t->columns[i].ordinal = static_cast<std::int64_t>(i) + 1;
        return std::nullopt;
    }
    if (c.kind == "modify_column") {
        // Only type and nullability are copied. The name, ordinal and key membership stay those of
        // the existing column.
        it->dataType = planned.column.dataType;
        it->columnType = planned.column.columnType;
        it->nullable = planned.column.nullable;
        return std::nullopt;
    }
    return "The engine cannot apply a change of kind " + c.kind + ".";
}

void rememberPlannedChanges(const std::string& connectionID, const std::string& database,
                            const std::vector<PlannedChange>& changes)
{
    Remembered& r = remembered();
    const std::lock_guard lock(r.mutex);
    auto& list = r.changes[{connectionID, database}];
    for (const auto& p : changes) {
        // The SQL text identifies a change within its destination. Planning the same statement
        // again replaces the older entry, so a lookup finds the structures of the latest plan.
        std::erase_if(list, [&](const PlannedChange& x) { return x.change.sql == p.change.sql; });
        list.push_back(p);
    }
}

// The statement must equal the planned text character for character; even different spacing finds
// nothing. The result is a copy, usable after the lock is released.
std::optional<PlannedChange> plannedChange(const std::string& connectionID, const std::string& database,
                                           const std::string& sql)
{
    Remembered& r = remembered();
    const std::lock_guard lock(r.mutex);
    const auto it = r.changes.find({connectionID, database});
    if (it == r.changes.end())
        return std::nullopt;
    for (const auto& p : it->second)
        if (p.change.sql == sql)
            return p;
    return std::nullopt;
}

} // namespace pindrel::engine
