/*
 * Builds the wizard's sentences and rows from values passed in, keeping no state, so the same
 * arguments give the same text. The confirmation texts all read one AdHocPreflight: the rows list
 * its facts, the summary states what happens to existing tables, and the owner check's reason says
 * the same as a command. They share the helpers for the table count and for emptying versus
 * rebuilding, which keeps the panel and the prompt from contradicting each other. The rail and
 * footer texts take a step index that starts at 0.
 */
#include "features/snapshots/text/WizardText.h"

#include "design/kit/WizardStep.h"
#include "features/runs/format/RunFormat.h"

namespace pindrel::snapshottext {

namespace {

// A preflight without a table list counts as 0 tables, so the callers can print the number without
// testing the optional.
qsizetype tableCount(const AdHocPreflight& p) { return p.tables ? static_cast<qsizetype>(p.tables->size()) : 0; }

QString q(const std::string& s) { return QString::fromStdString(s); }

bool emptiesTables(const AdHocPreflight& p) { return p.mode == "replace" || p.mode == "append"; }

} // namespace

// The tilde marks the row count as an estimate. The column count goes through QString::number and
// is never grouped, while the rows use the shared decimal format.
QString tableDetail(const SourceTable& t)
{
    return QString::number(t.columns) + QStringLiteral(" cols \u00b7 ~") + runformat::decimal(t.rowEstimate)
        + QStringLiteral(" rows");
}

QString tablesSubtitle(const QString& sourceDatabase)
{
    return QStringLiteral("What to copy from ") + sourceDatabase + QLatin1Char('.');
}

QString everyTableSubtitle(qsizetype tables, const QString& sourceDatabase)
{
    return QStringLiteral("All ") + QString::number(tables) + QStringLiteral(" in ") + sourceDatabase;
}

QString selectionText(qsizetype selected, qsizetype tables)
{
    return QString::number(selected) + QStringLiteral(" of ") + QString::number(tables) + QStringLiteral(" selected");
}

// Names what the next press does, not the present state: with everything selected the button
// offers to clear the selection.
QString selectAllTitle(bool allSelected)
{
    return allSelected ? QStringLiteral("Select none") : QStringLiteral("Select all");
}

QString targetSubtitle(const QString& targetDatabase)
{
    return QStringLiteral("How ") + targetDatabase + QStringLiteral(" is prepared before rows are copied.");
}

QString newDatabaseWarning(const QString& targetDatabase)
{
    return targetDatabase + QStringLiteral(" does not exist yet and will be created. It is left behind if the snapshot then fails.");
}

QVariantList whatRows(const AdHocPreflight& p)
{
    // Falls back to the mode's raw name, so a mode that isn't in the enum's name table still shows
    // something.
    QString target = q(p.mode);
    // The size is passed along with the data, so the conversion doesn't depend on a terminating
    // zero.
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        if (p.mode == name)
            target = QString::fromUtf8(title(mode).data(), static_cast<qsizetype>(title(mode).size()));
    const auto row = [](const QString& label, const QString& value, bool mono) {
        return QVariantMap{{"label", label}, {"value", value}, {"mono", mono}};
    };
    return {row(QStringLiteral("From"), q(p.sourceConnection) + QStringLiteral(" \u00b7 ") + q(p.sourceDatabase), true),
            row(QStringLiteral("Into"), q(p.targetConnection) + QStringLiteral(" \u00b7 ") + q(p.targetDatabase), true),
            row(QStringLiteral("Tables"), QString::number(tableCount(p)), false),
            row(QStringLiteral("Rows, estimated"), runformat::decimal(p.rowsEstimated), false),
            row(QStringLiteral("Target"), target, false)};
}

// The order of the tests matters. A database that doesn't exist has nothing to lose, so that case
// is settled before tablesDropped is looked at. With an existing target "shop" on "staging", mode
// "replace" and tablesDropped 3, the result is "3 existing table(s) in shop on staging will be
// emptied. This cannot be undone without a backup."
QString destructiveSummary(const AdHocPreflight& p)
{
    if (!p.targetExists)
        return q(p.targetDatabase) + QStringLiteral(" will be created on ") + q(p.targetConnection) + QStringLiteral(", and ")
            + QString::number(tableCount(p)) + QStringLiteral(" table(s) built from the source.");
    if (p.tablesDropped == 0)
        return q(p.targetDatabase) + QStringLiteral(" holds no tables the source also has, so nothing existing is destroyed.");
    const QString verb = emptiesTables(p) ? QStringLiteral("emptied") : QStringLiteral("dropped and rebuilt");
    return QString::number(p.tablesDropped) + QStringLiteral(" existing table(s) in ") + q(p.targetDatabase)
        + QStringLiteral(" on ") + q(p.targetConnection) + QStringLiteral(" will be ") + verb
        + QStringLiteral(". This cannot be undone without a backup.");
}

// Takes the names in the order given: "audit" and "tmp" become "Left alone: audit, tmp. The source
// does not have these."
QString leftAlone(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    return QStringLiteral("Left alone: ") + names.join(QStringLiteral(", ")) + QStringLiteral(". The source does not have these.");
}

QString moreNotes(qsizetype more)
{
    return QStringLiteral("and ") + QString::number(more) + QStringLiteral(" more.");
}

QString presenceReason(const AdHocPreflight& p)
{
    // The number changes meaning between the branches: here it is every table to be copied, below
    // it is just the existing tables that are affected.
    if (p.tablesDropped < 1)
        return QStringLiteral("create ") + QString::number(tableCount(p)) + QStringLiteral(" table(s) in ") + q(p.targetDatabase)
            + QStringLiteral(" on ") + q(p.targetConnection) + QStringLiteral(" and load them from ") + q(p.sourceDatabase);
    // The same choice as in destructiveSummary, worded as a command; change the two together.
    const QString verb = emptiesTables(p) ? QStringLiteral("empty") : QStringLiteral("drop and rebuild");
    return verb + QLatin1Char(' ') + QString::number(p.tablesDropped) + QStringLiteral(" table(s) in ") + q(p.targetDatabase)
        + QStringLiteral(" on ") + q(p.targetConnection) + QStringLiteral(" and reload them from ") + q(p.sourceDatabase);
}

QString notConfirmed()
{
    return QStringLiteral("Not confirmed, so nothing was changed.");
}

// The reason is appended after a full stop and a space, so it should be a sentence of its own, as
// noOwnerCheck returns.
QString identityUnavailable(const QString& reason)
{
    return QStringLiteral("This computer could not confirm your identity, so the snapshot was not started. ") + reason;
}

QString noOwnerCheck()
{
    return QStringLiteral("This computer cannot confirm your identity.");
}

QVariantList railSteps(int current)
{
    const std::pair<QString, QString> steps[] = {{QStringLiteral("Endpoints"), QStringLiteral("Source and target")},
                                                 {QStringLiteral("Scope"), QStringLiteral("What to copy")},
                                                 {QStringLiteral("Confirm"), QStringLiteral("Review and start")}};
    QVariantList out;
    // The 3 is the length of the array above and also the "of 3" in stepText, so another step
    // means changing all of them. With current 1 the states are complete, current, upcoming.
    for (int i = 0; i < 3; ++i) {
        const WizardStep::State state = i < current    ? WizardStep::State::complete
                                        : i == current ? WizardStep::State::current
                                                       : WizardStep::State::upcoming;
        out.append(QVariant::fromValue(WizardStep(steps[i].first, steps[i].second, state)));
    }
    return out;
}

// The index counts from 0 and the text from 1, so 0 gives "Step 1 of 3".
QString stepText(int current)
{
    return QStringLiteral("Step ") + QString::number(current + 1) + QStringLiteral(" of 3");
}

QString primaryTitle(bool confirming)
{
    return confirming ? QStringLiteral("Start Snapshot") : QStringLiteral("Continue");
}

} // namespace pindrel::snapshottext
