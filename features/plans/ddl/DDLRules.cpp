/*
 * Picks what the sheet lists and shows out of a finished report, keeping no state of its own. The
 * tables are handed out as pointers into the report's own list, so they hold only while that
 * report lives and its tables stay unchanged.
 */
#include "features/plans/ddl/DDLRules.h"

#include "records/connections/EngineFamily.h"

namespace pindrel {

bool enginesDiverge(const DDLRequest& request)
{
    return divergesFrom(family(request.sourceEngine), family(request.targetEngine));
}

std::vector<const DDLComparison*> filteredTables(const DDLReport* report, const QString& search, bool hideIdentical)
{
    std::vector<const DDLComparison*> out;
    if (!report)
        return out;
    const QString needle = search.toLower();
    for (const DDLComparison& table : report->tables) {
        if (hideIdentical && table.status == DDLStatus::identical)
            continue;
        // An empty search keeps all tables. Spaces count: "order " with a trailing space does not
        // find "orders".
        if (!needle.isEmpty() && !QString::fromStdString(table.table).toLower().contains(needle))
            continue;
        out.push_back(&table);
    }
    return out;
}

// Ignores the search and "Hide identical", so a table they leave out of the list is still found.
// Case matters here, unlike in the search.
const DDLComparison* selectedTable(const DDLReport* report, const std::optional<QString>& name)
{
    if (!report || !name)
        return nullptr;
    const std::string wanted = name->toStdString();
    for (const DDLComparison& table : report->tables)
        if (table.table == wanted)
            return &table;
    return nullptr;
}

QString ddlScriptFileName(const std::string& database, const QString& label)
{
    return QString::fromStdString(database) + QStringLiteral("-") + label + QStringLiteral(".sql");
}

} // namespace pindrel
