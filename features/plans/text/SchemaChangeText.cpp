/*
 * Turns the records of a schema comparison, and of a run of its statements, into the sentences,
 * labels and result pill that are shown for them. The functions keep no state and depend only on
 * their arguments, so they can be called in any order. Text in the records is std::string and is
 * read as UTF-8 on its way into a QString. The pill and the duration both test for a skipped
 * statement first and must go on agreeing on it.
 */
#include "features/plans/text/SchemaChangeText.h"

#include "design/theme/StatusRole.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <string>

namespace pindrel::plantext {
namespace {

QString pluralSuffix(std::int64_t n)
{
    // Only 1 is singular, so 0 gives "0 changes".
    return n == 1 ? QString() : QStringLiteral("s");
}

int role(StatusRole r)
{
    return static_cast<int>(r);
}

} // namespace

QString destructiveReason(const SchemaChangeReport& report)
{
    const auto destructive = report.plan.destructiveChanges();
    // std::string compares bytes, which for UTF-8 is code-point order.
    std::set<std::string> tables;
    // The set drops repeats and sorts: changes on users, Orders and users leave "Orders, users",
    // as a capital O sorts before a small u. The number in the text counts changes, not tables, so
    // it still says 3.
    for (const SchemaChange& change : destructive)
        tables.insert(change.table);
    QStringList names;
    for (const std::string& table : tables)
        names << QString::fromStdString(table);
    const auto n = static_cast<std::int64_t>(destructive.size());
    // The number goes in first, then the three texts in a single arg call. Chained calls would
    // search the inserted text again, and a table name containing "%4" would be replaced by the
    // database name.
    return QStringLiteral("apply %1 destructive change%2 to %3 on %4")
        .arg(n)
        .arg(pluralSuffix(n), names.join(QStringLiteral(", ")), QString::fromStdString(report.destinationDatabase));
}

QString schemaChangeSubtitle(const std::optional<SchemaChangeReport>& report)
{
    if (!report)
        return QStringLiteral("Working out what would make one schema match the other.");
    return QString::fromStdString(report->plan.direction) + QStringLiteral(". Nothing runs until you apply it.");
}

QString matchedSentence(const SchemaChangePlan& plan, bool includeDrops)
{
    // Without planned removals, extra tables or columns in the destination would go unseen, so
    // only the weaker claim can be made.
    if (includeDrops)
        return QString::fromStdString(plan.toLabel) + QStringLiteral(" already matches ") + QString::fromStdString(plan.fromLabel) + QStringLiteral(".");
    return QString::fromStdString(plan.toLabel) + QStringLiteral(" has everything ") + QString::fromStdString(plan.fromLabel)
        + QStringLiteral(" has. It may still have extras \u2014 turn on removals to see them.");
}

QString permissionsText(const ChangePermissions& permissions)
{
    // An error comes first, because a failed check says nothing about which privileges are
    // missing.
    if (permissions.error)
        return QStringLiteral("Could not check permissions: ") + QString::fromStdString(*permissions.error);
    QStringList missing;
    if (permissions.missing)
        for (const std::string& privilege : *permissions.missing)
            missing << QString::fromStdString(privilege);
    return (permissions.user ? QString::fromStdString(*permissions.user) : QStringLiteral("This user")) + QStringLiteral(" is missing ")
        + missing.join(QStringLiteral(", "))
        + QStringLiteral(" on the destination, so these changes cannot be applied from here. Download the script "
                         "and run it as a user who can.");
}

QString applyBarText(std::int64_t destructive)
{
    if (destructive < 1)
        return QStringLiteral("Nothing in this plan removes data.");
    // Chaining arg is harmless here because the first value is only digits: 1 gives "1 statement
    // will remove data", 2 gives "2 statements".
    return QStringLiteral("%1 statement%2 will remove data. Applying asks for your password first.")
        .arg(destructive)
        .arg(pluralSuffix(destructive));
}

QString applyButtonLabel(std::int64_t changes)
{
    return QStringLiteral("Apply %1 change%2").arg(changes).arg(pluralSuffix(changes));
}

QString confirmTitle(std::int64_t destructive)
{
    return QStringLiteral("Apply %1 destructive change%2?").arg(destructive).arg(pluralSuffix(destructive));
}

QString confirmMessage(const SchemaChangePlan& plan)
{
    return QStringLiteral("This removes data from ") + QString::fromStdString(plan.toLabel)
        + QStringLiteral(" and cannot be undone by running another statement. You will be asked to confirm your "
                         "identity.");
}

QString oneLine(const std::string& text)
{
    // Replaces one character by one, so two line feeds become two spaces; carriage returns and
    // tabs stay as they are.
    QString line = QString::fromStdString(text);
    line.replace(u'\n', u' ');
    return line;
}

QString rowsText(std::int64_t rows)
{
    return rows == 0 ? QStringLiteral("\u2014") : QString::number(rows);
}

QString applySummary(const ApplyReport& report)
{
    if (report.complete)
        return QStringLiteral("All %1 statements applied.").arg(report.applied);
    return QStringLiteral("%1 applied, then a statement failed. %2 were not attempted. The schema is part-way "
                          "between where it started and where it was going \u2014 read the failure below before "
                          "running anything else.")
        .arg(report.applied)
        .arg(report.skipped);
}

ResultPill resultPill(const ApplyResult& result)
{
    // Tested before ok, so that a statement that never ran is not shown as failed, whatever its ok
    // says.
    if (result.skipped)
        return {QStringLiteral("Skipped"), role(StatusRole::neutral), {}};
    if (!result.ok)
        return {QStringLiteral("Failed"), role(StatusRole::danger), QStringLiteral("xmark.octagon.fill")};
    return {QStringLiteral("Applied"), role(StatusRole::ok), QStringLiteral("checkmark.circle.fill")};
}

QString durationText(const ApplyResult& result)
{
    if (result.skipped)
        return QStringLiteral("\u2014");
    return QString::number(result.durationMS) + QStringLiteral("ms");
}

QString scriptFileName(const std::string& destinationDatabase)
{
    return QString::fromStdString(destinationDatabase) + QStringLiteral("-schema-changes.sql");
}

QString noOwnerCheck()
{
    return QStringLiteral("This computer cannot confirm your identity. Destructive changes cannot be applied "
                          "on this computer. Download the script and run it yourself.");
}

QString notConfirmed() { return QStringLiteral("Confirmation was cancelled. Nothing was changed."); }

QString identityUnavailable(const QString& reason)
{
    // The reason is followed by a space and a new sentence, so it has to be a full sentence with
    // its own full stop.
    return reason + QStringLiteral(" Destructive changes cannot be applied on this computer. Download the script and "
                                   "run it yourself.");
}

} // namespace pindrel::plantext
