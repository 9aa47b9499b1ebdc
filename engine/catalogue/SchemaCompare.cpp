/*
 * Compares two schemas table by table through the CREATE TABLE statements they would produce.
 * compareSchemas() collects the table names of both sides, compareTable() classifies each and
 * marks its differing lines, and the summary counts the results. Lines are matched by their keys
 * rather than their text, so a difference in dialect spelling alone does not count as a
 * difference.
 */
#include "engine/catalogue/SchemaCompare.h"

#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/Dialect.h"

#include "records/schemachanges/SchemaChangeScript.h"

#include <algorithm>
#include <set>

namespace pindrel::engine {
namespace {

std::string joined(const std::vector<StatementLine>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "" : "\n") + l.text;
    return out;
}

/// Where a table is missing: a comment saying so, each of its lines marked as differing.
void missing(const std::string& table, const SchemaSide& side, std::string& sql, std::vector<DDLLine>& lines)
{
    sql = sqlComment(table + " does not exist in " + side.label + ".");
    // Splits the comment at its line feeds: "a\nb" gives "a" from position 0, then "b" from
    // position 2, where no further feed is found and the loop ends.
    std::size_t from = 0;
    while (from <= sql.size()) {
        const auto feed = sql.find('\n', from);
        lines.push_back(DDLLine{sql.substr(from, feed == std::string::npos ? std::string::npos : feed - from), true});
        if (feed == std::string::npos)
            break;
        from = feed + 1;
    }
}

// The name must exist on at least one side: when the target lacks it, the source table is
// dereferenced without a check. Each side is written in its own dialect.
DDLComparison compareTable(const std::string& name, const SchemaSide& source, const SchemaSide& target)
{
    DDLComparison c;
    c.table = name;
    const DiscoveredTable* s = findTable(source.tables, name);
    const DiscoveredTable* t = findTable(target.tables, name);
    if (!t) {
        const auto lines = createStatementLines(*s, source.postgres);
        c.sourceSQL = joined(lines);
        for (const auto& l : lines)
            c.sourceLines.push_back(DDLLine{l.text, true});
        missing(name, target, c.targetSQL, c.targetLines);
        c.status = DDLStatus::sourceOnly;
        return c;
    }
    if (!s) {
        const auto lines = createStatementLines(*t, target.postgres);
        c.targetSQL = joined(lines);
        for (const auto& l : lines)
            c.targetLines.push_back(DDLLine{l.text, true});
        missing(name, source, c.sourceSQL, c.sourceLines);
        c.status = DDLStatus::targetOnly;
        return c;
    }
    const auto sourceLines = createStatementLines(*s, source.postgres);
    const auto targetLines = createStatementLines(*t, target.postgres);
    // Lines are looked up by key wherever they stand, so the same columns in another order still
    // count as identical.
    std::multiset<std::string> sourceKeys, targetKeys;
    for (const auto& l : sourceLines)
        sourceKeys.insert(l.key);
    for (const auto& l : targetLines)
        targetKeys.insert(l.key);
    bool differs = false;
    // Both directions are needed: this loop marks lines the target lacks, the next one marks lines
    // the source lacks. A changed column is marked on both sides.
    for (const auto& l : sourceLines) {
        const bool d = !targetKeys.contains(l.key);
        differs = differs || d;
        c.sourceLines.push_back(DDLLine{l.text, d});
    }
    for (const auto& l : targetLines) {
        const bool d = !sourceKeys.contains(l.key);
        differs = differs || d;
        c.targetLines.push_back(DDLLine{l.text, d});
    }
    c.sourceSQL = joined(sourceLines);
    c.targetSQL = joined(targetLines);
    c.status = differs ? DDLStatus::different : DDLStatus::identical;
    // Same meaning but different text, such as int(11) against integer, or columns in another
    // order.
    c.cosmeticOnly = !differs && c.sourceSQL != c.targetSQL;
    return c;
}

} // namespace

DDLEnvelope compareSchemas(const SchemaSide& source, const SchemaSide& target)
{
    // Source tables come first in their own order, then those found only in the target, so no
    // shared name is listed twice.
    std::vector<std::string> names;
    for (const auto& t : source.tables)
        names.push_back(t.name);
    for (const auto& t : target.tables)
        if (!findTable(source.tables, t.name))
            names.push_back(t.name);
    DDLEnvelope out;
    for (const auto& name : names) {
        DDLComparison c = compareTable(name, source, target);
        switch (c.status) {
        case DDLStatus::identical:
            // Cosmetic tables are a subset of the identical ones and are counted in both, so
            // adding cosmetic to the other four would exceed the number of tables.
            out.summary.identical += 1;
            out.summary.cosmetic += c.cosmeticOnly ? 1 : 0;
            break;
        case DDLStatus::different: out.summary.different += 1; break;
        case DDLStatus::sourceOnly: out.summary.sourceOnly += 1; break;
        case DDLStatus::targetOnly: out.summary.targetOnly += 1; break;
        }
        out.tables.push_back(std::move(c));
    }
    return out;
}

} // namespace pindrel::engine
