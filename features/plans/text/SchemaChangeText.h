#pragma once
// Every text and rule of the schema change sheet and its results, so tests reach them without a view.

#include "records/schemachanges/ApplyReport.h"
#include "records/schemachanges/SchemaChangeReport.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pindrel::plantext {

/// What the owner check is asked to allow: "apply 3 destructive changes to Orders, users on shop".
/// Tables in plain code-point order, each once.
QString destructiveReason(const SchemaChangeReport& report);

/// The sheet's subtitle, with or without a report.
QString schemaChangeSubtitle(const std::optional<SchemaChangeReport>& report);
/// The sentence under "Nothing to change", worded by whether removals were planned.
QString matchedSentence(const SchemaChangePlan& plan, bool includeDrops);
/// Why the destination user cannot apply the plan.
QString permissionsText(const ChangePermissions& permissions);
/// The apply bar's sentence for `destructive` statements.
QString applyBarText(std::int64_t destructive);
QString applyButtonLabel(std::int64_t changes);
QString confirmTitle(std::int64_t destructive);
QString confirmMessage(const SchemaChangePlan& plan);
/// A statement on one line: every line feed becomes a space.
QString oneLine(const std::string& text);
/// The row estimate: plain digits, or "—" for 0.
QString rowsText(std::int64_t rows);

/// The results' summary sentence.
QString applySummary(const ApplyReport& report);
struct ResultPill {
    QString title;
    int role = 0; // a StatusRole
    QString systemImage;
};
ResultPill resultPill(const ApplyResult& result);
/// "—" for a skipped statement, else the milliseconds + "ms".
QString durationText(const ApplyResult& result);

/// Why destructive changes are not applied: this computer has no owner check, the owner cancelled, or the
/// check could not be asked (`reason` says why).
QString noOwnerCheck();
QString notConfirmed();
QString identityUnavailable(const QString& reason);

/// The script's proposed file name for a destination database.
QString scriptFileName(const std::string& destinationDatabase);

} // namespace pindrel::plantext
