#pragma once
// How the new-snapshot wizard words its state: the scope's counts and subtitles, the preflight's rows and
// the blast radius, the owner check's reason and refusals, the rail and the footer.

#include "records/schema/SourceTable.h"
#include "records/snapshots/AdHocSnapshot.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pindrel::snapshottext {

// The scope step.
/// "4 cols · ~1,200 rows".
QString tableDetail(const SourceTable& table);
QString tablesSubtitle(const QString& sourceDatabase);
QString everyTableSubtitle(qsizetype tables, const QString& sourceDatabase);
QString selectionText(qsizetype selected, qsizetype tables);
QString selectAllTitle(bool allSelected);
QString targetSubtitle(const QString& targetDatabase);
QString newDatabaseWarning(const QString& targetDatabase);

// The confirmation step.
/// Maps {label, value, mono}: from, into, tables, rows and how the target is prepared.
QVariantList whatRows(const AdHocPreflight& preflight);
/// The sentence at the top of the blast radius panel.
QString destructiveSummary(const AdHocPreflight& preflight);
/// Empty without names.
QString leftAlone(const QStringList& names);
/// "and 3 more."
QString moreNotes(qsizetype more);

// The start.
/// The owner check's reason for a destructive ad hoc copy: lower case, no closing full stop.
QString presenceReason(const AdHocPreflight& preflight);
QString notConfirmed();
/// The owner check could not be asked; `reason` says why.
QString identityUnavailable(const QString& reason);
/// Why, when this computer has no owner check at all.
QString noOwnerCheck();

// The rail and the footer.
/// WizardStep values, `current` from 0.
QVariantList railSteps(int current);
QString stepText(int current);
QString primaryTitle(bool confirming);

} // namespace pindrel::snapshottext
