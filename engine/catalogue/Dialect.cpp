/*
 * Translates column types between the MySQL-like and PostgreSQL spellings and writes CREATE TABLE
 * statements in either. canonicalType() reduces a declared type to a shared word and dialectType()
 * expands that word for one family; translatedColumn() chains the two. createStatementLines()
 * pairs its display text with keys built from canonical types, so statements from different
 * families can be compared line by line.
 */
#include "engine/catalogue/Dialect.h"

#include "engine/sql/SqlQuoting.h"

#include <tuple>

namespace pindrel::engine {

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool isPostgresEngine(std::string_view engine) { return engine.rfind("postgres", 0) == 0; }

std::string canonicalType(const std::string& columnType)
{
    if (columnType == "int" || columnType == "int(11)" || columnType == "integer")
        return "int";
    if (columnType == "varchar(255)" || columnType == "character varying(255)")
        return "varchar(255)";
    if (columnType == "decimal(12,2)" || columnType == "numeric(12,2)")
        return "decimal(12,2)";
    if (columnType == "datetime" || columnType == "timestamp without time zone")
        return "datetime";
    if (columnType == "tinyint(1)" || columnType == "boolean")
        return "bool";
    // An unknown type passes through unchanged, so two unknown types match only when spelled
    // alike.
    return columnType;
}

std::pair<std::string, std::string> dialectType(const std::string& canonical, bool postgres)
{
    if (canonical == "int")
        return postgres ? std::pair{"integer", "integer"} : std::pair{"int", "int(11)"};
    if (canonical == "varchar(255)")
        return postgres ? std::pair{"character varying", "character varying(255)"}
                        : std::pair{"varchar", "varchar(255)"};
    if (canonical == "decimal(12,2)")
        return postgres ? std::pair{"numeric", "numeric(12,2)"} : std::pair{"decimal", "decimal(12,2)"};
    if (canonical == "datetime")
        return postgres ? std::pair{"timestamp without time zone", "timestamp without time zone"}
                        : std::pair{"datetime", "datetime"};
    if (canonical == "bool")
        return postgres ? std::pair{"boolean", "boolean"} : std::pair{"tinyint", "tinyint(1)"};
    // For a type outside the list, "char(36)" gives the data type "char" and the column type
    // "char(36)". Without a parenthesis, find() returns npos and substr() keeps the whole text for
    // both.
    const auto paren = canonical.find('(');
    return {canonical.substr(0, paren), canonical};
}

DiscoveredColumn translatedColumn(DiscoveredColumn column, bool postgres)
{
    // Both fields are replaced together so they stay in step: for PostgreSQL, "int(11)" becomes
    // "int" and then "integer" in each.
    std::tie(column.dataType, column.columnType) = dialectType(canonicalType(column.columnType), postgres);
    return column;
}

std::string columnDefinition(const DiscoveredColumn& column)
{
    return column.columnType + (column.nullable ? "" : " NOT NULL");
}

std::vector<StatementLine> createStatementLines(const DiscoveredTable& table, bool postgres)
{
    std::vector<StatementLine> lines;
    lines.push_back({"CREATE TABLE " + quoteIdentifier(table.name, postgres) + " (", "create"});
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const auto& c = table.columns[i];
        // The last column still needs a comma when a PRIMARY KEY line follows it.
        const bool more = i + 1 < table.columns.size() || !table.primaryKey.empty();
        // The key holds the canonical type, so `id` int(11) NOT NULL and "id" integer NOT NULL
        // both give "column id int not null".
        lines.push_back({"  " + quoteIdentifier(c.name, postgres) + " " + columnDefinition(c) + (more ? "," : ""),
                         "column " + c.name + " " + canonicalType(c.columnType) + (c.nullable ? " null" : " not null")});
    }
    if (!table.primaryKey.empty()) {
        // Key columns keep their order in the key, so (order_id, line) and (line, order_id) count
        // as different.
        std::string names, key = "key";
        for (std::size_t i = 0; i < table.primaryKey.size(); ++i) {
            names += (i ? ", " : "") + quoteIdentifier(table.primaryKey[i], postgres);
            key += " " + table.primaryKey[i];
        }
        lines.push_back({"  PRIMARY KEY (" + names + ")", key});
    }
    // The closing text differs between families, but the shared key "end" keeps that from counting
    // as a difference.
    lines.push_back({postgres ? ");" : ") ENGINE=InnoDB;", "end"});
    return lines;
}

} // namespace pindrel::engine
