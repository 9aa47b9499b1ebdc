/*
 * Generates the databases, tables and columns a connection appears to hold, from a fixed list
 * varied by hashes of the connection id and database name. databases() decides which names exist,
 * tables() builds on that check, and table() searches what tables() returns. Recorded schema
 * changes are laid over the generated result, so callers see both through the same methods. A
 * Catalogue keeps a reference to its connection, which must therefore outlive it.
 */
#include "engine/catalogue/Catalogue.h"

#include "engine/catalogue/Dialect.h"
#include "engine/catalogue/SchemaOverlay.h"

#include <algorithm>
#include <array>

namespace pindrel::engine {
namespace {

// One column of the fixed schema. The kind is independent of any dialect; typeOf() turns it into
// the type names of the server's family.
struct ColumnSpec {
    const char* name;
    const char* kind; // id, int, text, money, time, flag
    bool key;
    bool nullable;
};

struct TableSpec {
    const char* name;
    std::int64_t rows;
    std::vector<ColumnSpec> columns;
};

// Order matters: tables() uses the position for its hash bits and treats positions 4 and up as
// optional, so moving or inserting an entry changes what existing connections show. The audit_log
// entry has no key column, which gives its table an empty primary key.
const std::vector<TableSpec>& baseTables()
{
    static const std::vector<TableSpec> tables = {
        {"customers", 1200, {{"id", "id", true, false}, {"name", "text", false, false}, {"email", "text", false, true},
                             {"created_at", "time", false, false}}},
        {"orders", 5400, {{"id", "id", true, false}, {"customer_id", "int", false, false},
                          {"total", "money", false, false}, {"status", "text", false, false},
                          {"placed_at", "time", false, false}}},
        {"order_items", 16800, {{"order_id", "int", true, false}, {"line", "int", true, false},
                                {"product_id", "int", false, false}, {"quantity", "int", false, false},
                                {"price", "money", false, false}}},
        {"products", 320, {{"id", "id", true, false}, {"sku", "text", false, false}, {"title", "text", false, false},
                           {"price", "money", false, false}, {"active", "flag", false, false}}},
        {"payments", 4900, {{"id", "id", true, false}, {"order_id", "int", false, false},
                            {"amount", "money", false, false}, {"paid_at", "time", false, true}}},
        {"audit_log", 24000, {{"happened_at", "time", false, false}, {"actor", "text", false, true},
                              {"action", "text", false, false}}},
    };
    return tables;
}

std::pair<std::string, std::string> typeOf(const std::string& kind, bool postgres)
{
    if (kind == "id" || kind == "int")
        return dialectType("int", postgres);
    if (kind == "text")
        return dialectType("varchar(255)", postgres);
    if (kind == "money")
        return dialectType("decimal(12,2)", postgres);
    if (kind == "time")
        return dialectType("datetime", postgres);
    // Reached by "flag", and by any kind not listed above.
    return dialectType("bool", postgres);
}

} // namespace

// Each byte is mixed in by XOR before the multiplication, and the unsigned arithmetic wraps by
// definition. The loop reads unsigned char so that bytes above 127 give the same result whether or
// not plain char is signed. Changing either constant would change the generated schemas.
std::uint64_t stableHash(std::string_view text)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

bool Catalogue::isPostgres() const { return isPostgresEngine(connection_.engine); }

std::string Catalogue::serverVersion() const
{
    const std::string& e = connection_.engine;
    if (e == "mysql_5_7" || e == "percona_5_7")
        return "5.7.44";
    if (e == "mysql_8" || e == "percona_8")
        return "8.0.36";
    if (e == "mariadb_10")
        return "10.11.6-MariaDB";
    if (e == "mariadb_11")
        return "11.2.2-MariaDB";
    // The prefix is 9 characters long, so "postgres_16" gives "16" and then "16.4".
    if (e.rfind("postgres_", 0) == 0)
        return e.substr(9) + ".4";
    return "8.0.36";
}

std::vector<std::string> Catalogue::databases() const
{
    const std::uint64_t h = stableHash(connection_.id);
    std::vector<std::string> out = {"inventory", "sales"};
    // The lowest hash bit decides whether this connection also has an analytics database.
    if (h & 1)
        out.push_back("analytics");
    if (!connection_.defaultDatabase.empty())
        out.push_back(connection_.defaultDatabase);
    for (std::string& created : changedDatabases(connection_.id))
        out.push_back(std::move(created));
    // std::unique removes only adjacent duplicates, so the sort must come first. Duplicates arise
    // when the default database is, for example, "sales".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Catalogue::hasDatabase(const std::string& database) const
{
    const auto all = databases();
    return std::find(all.begin(), all.end(), database) != all.end();
}

std::vector<DiscoveredTable> Catalogue::tables(const std::string& database) const
{
    if (!hasDatabase(database))
        return {};
    // A recorded table list replaces the generated one completely, so none of the variation below
    // applies to it.
    if (auto changed = changedTables(connection_.id, database))
        return *changed;
    const bool postgres = isPostgres();
    // The database name is part of the hashed text, so two databases on one connection can differ.
    // Separate bits of h drive the separate choices below.
    const std::uint64_t h = stableHash(connection_.id + "/" + database);
    std::vector<DiscoveredTable> out;
    const auto& base = baseTables();
    // With (h >> 8) % 4 equal to 1 the table at position 4, payments, is left out; with 2 it is
    // audit_log at position 5; with 0 or 3 both stay.
    for (std::size_t i = 0; i < base.size(); ++i) {
        const TableSpec& spec = base[i];
        // Each server lacks at most one of the optional tables.
        if (i >= 4 && (h >> 8) % 4 == i - 4 + 1)
            continue;
        DiscoveredTable table;
        table.name = spec.name;
        table.engine = postgres ? "" : "InnoDB";
        std::int64_t ordinal = 1;
        for (const ColumnSpec& c : spec.columns) {
            const auto [dataType, columnType] = typeOf(c.kind, postgres);
            table.columns.push_back(DiscoveredColumn{c.name, ordinal++, dataType, columnType, c.nullable, c.key, false});
            if (c.key)
                table.primaryKey.push_back(c.name);
        }
        // Bit i of the hash gives table i an extra nullable notes column, placed last so that the
        // other ordinals do not move.
        if ((h >> i) & 1) {
            const auto [dataType, columnType] = typeOf("text", postgres);
            table.columns.push_back(DiscoveredColumn{"notes", ordinal++, dataType, columnType, true, false, false});
        }
        // Adds 0 to 6 steps of 37 rows, using different hash bits per table: customers ranges from
        // 1200 to 1200 + 6 * 37 = 1422.
        table.rowEstimate = spec.rows + static_cast<std::int64_t>((h >> (16 + i * 3)) % 7) * 37;
        out.push_back(std::move(table));
    }
    return out;
}

std::optional<DiscoveredTable> Catalogue::table(const std::string& database, const std::string& name) const
{
    for (auto& t : tables(database))
        if (t.name == name)
            return t;
    return std::nullopt;
}

std::string createStatement(const DiscoveredTable& table, bool postgres)
{
    std::string out;
    for (const auto& line : createStatementLines(table, postgres))
        out += (out.empty() ? "" : "\n") + line.text;
    return out;
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// changed.
const DiscoveredTable* findTable(const std::vector<DiscoveredTable>& tables, const std::string& name)
{
    for (const auto& t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

} // namespace pindrel::engine
