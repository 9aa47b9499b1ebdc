#include "features/plans/ddl/DDLRules.h"

#include "design/theme/StatusRole.h"
#include "records/connections/EngineFamily.h"

namespace pindrel {
namespace {

QString viewText(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

} // namespace

bool enginesDiverge(const DDLRequest& request)
{
    return divergesFrom(family(request.sourceEngine), family(request.targetEngine));
}

QString ddlSubtitle(const DDLRequest& request)
{
    if (!enginesDiverge(request))
        return QStringLiteral("Table-by-table CREATE TABLE differences between ") + QString::fromStdString(request.sourceDatabase)
            + QStringLiteral(" and ") + QString::fromStdString(request.targetDatabase) + QStringLiteral(".");
    return QString::fromStdString(request.sourceDatabase) + QStringLiteral(" on ") + viewText(title(request.sourceEngine))
        + QStringLiteral(" against ") + QString::fromStdString(request.targetDatabase) + QStringLiteral(" on ")
        + viewText(title(request.targetEngine)) + QStringLiteral(". These engines describe some definitions differently.");
}

std::optional<QString> dialectNote(const DDLRequest& request)
{
    if (!enginesDiverge(request))
        return std::nullopt;
    return viewText(title(family(request.sourceEngine))) + QStringLiteral(" and ")
        + viewText(title(family(request.targetEngine)))
        + QStringLiteral(" spell some definitions differently \u2014 this may be dialect rather than drift.");
}

DDLPill statusPill(const DDLComparison& comparison)
{
    switch (comparison.status) {
    case DDLStatus::identical:
        return comparison.cosmeticOnly ? DDLPill{QStringLiteral("Cosmetic"), static_cast<int>(StatusRole::neutral)}
                                       : DDLPill{QStringLiteral("Identical"), static_cast<int>(StatusRole::ok)};
    case DDLStatus::different:
        return {QStringLiteral("Different"), static_cast<int>(StatusRole::warn)};
    case DDLStatus::sourceOnly:
        return {QStringLiteral("Source only"), static_cast<int>(StatusRole::info)};
    case DDLStatus::targetOnly:
        return {QStringLiteral("Target only"), static_cast<int>(StatusRole::neutral)};
    }
    return {};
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
        if (!needle.isEmpty() && !QString::fromStdString(table.table).toLower().contains(needle))
            continue;
        out.push_back(&table);
    }
    return out;
}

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
