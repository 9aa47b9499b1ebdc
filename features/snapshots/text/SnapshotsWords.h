/*
 * Puts constant strings on a QML singleton, so a view binds to a property by name and no text is
 * written in the view itself. Values are set while the object is constructed and don't change
 * afterwards, so bindings to them need no change signal. Text that depends on a run or on the
 * wizard's state comes from the functions in the snapshottext namespace, and a view sets the two
 * side by side. The strings don't pass through tr(), so they read the same in every locale.
 */
#pragma once
// The fixed words of the Snapshots screen for its views: the history and its dialogs, the run view and
// the new-snapshot wizard. Texts worked out from a run or from the wizard's state are functions beside it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// A new text needs two entries that must agree: the Q_PROPERTY line, which is what QML sees, and
// the const member it names. CONSTANT is required here, because a MEMBER property without it also
// gets a generated setter, and that can't assign to a const member. QML looks properties up by
// name, so renaming one still compiles in C++ but leaves a view that uses the old name with
// undefined. The inherited QObject constructor lets the QML engine create the singleton without
// arguments.
class SnapshotsWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The history.
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString refresh MEMBER refresh CONSTANT)
    Q_PROPERTY(QString newSnapshot MEMBER newSnapshot CONSTANT)
    Q_PROPERTY(QString noConnections MEMBER noConnections CONSTANT)
    Q_PROPERTY(QString loading MEMBER loading CONSTANT)
    Q_PROPERTY(QString noRuns MEMBER noRuns CONSTANT)
    Q_PROPERTY(QString snapshotColumn MEMBER snapshotColumn CONSTANT)
    Q_PROPERTY(QString startedColumn MEMBER startedColumn CONSTANT)
    Q_PROPERTY(QString rowsCopiedColumn MEMBER rowsCopiedColumn CONSTANT)
    Q_PROPERTY(QString tablesColumn MEMBER tablesColumn CONSTANT)
    Q_PROPERTY(QString tookColumn MEMBER tookColumn CONSTANT)
    Q_PROPERTY(QString stateColumn MEMBER stateColumn CONSTANT)
    Q_PROPERTY(QString resumeRun MEMBER resumeRun CONSTANT)
    Q_PROPERTY(QString stopRun MEMBER stopRun CONSTANT)
    Q_PROPERTY(QString renameRun MEMBER renameRun CONSTANT)
    Q_PROPERTY(QString deleteRun MEMBER deleteRun CONSTANT)
    // The rename and delete dialogs.
    Q_PROPERTY(QString renameTitle MEMBER renameTitle CONSTANT)
    Q_PROPERTY(QString nameLabel MEMBER nameLabel CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString save MEMBER save CONSTANT)
    Q_PROPERTY(QString deleteQuestion MEMBER deleteQuestion CONSTANT)
    Q_PROPERTY(QString deleteAction MEMBER deleteAction CONSTANT)
    // The run view.
    Q_PROPERTY(QString allSnapshots MEMBER allSnapshots CONSTANT)
    Q_PROPERTY(QString stop MEMBER stop CONSTANT)
    Q_PROPERTY(QString resume MEMBER resume CONSTANT)
    Q_PROPERTY(QString whatToTry MEMBER whatToTry CONSTANT)
    Q_PROPERTY(QString overallProgress MEMBER overallProgress CONSTANT)
    Q_PROPERTY(QString noEstimate MEMBER noEstimate CONSTANT)
    Q_PROPERTY(QString noTables MEMBER noTables CONSTANT)
    Q_PROPERTY(QString tableColumn MEMBER tableColumn CONSTANT)
    Q_PROPERTY(QString clearedColumn MEMBER clearedColumn CONSTANT)
    Q_PROPERTY(QString timeColumn MEMBER timeColumn CONSTANT)
    Q_PROPERTY(QString rateColumn MEMBER rateColumn CONSTANT)
    Q_PROPERTY(QString progressColumn MEMBER progressColumn CONSTANT)
    // The new-snapshot wizard.
    Q_PROPERTY(QString wizardSubtitle MEMBER wizardSubtitle CONSTANT)
    Q_PROPERTY(QString back MEMBER back CONSTANT)
    Q_PROPERTY(QString destructiveNote MEMBER destructiveNote CONSTANT)
    Q_PROPERTY(QString tablesTitle MEMBER tablesTitle CONSTANT)
    Q_PROPERTY(QString everyTable MEMBER everyTable CONSTANT)
    Q_PROPERTY(QString chooseTables MEMBER chooseTables CONSTANT)
    Q_PROPERTY(QString chooseTablesDetail MEMBER chooseTablesDetail CONSTANT)
    Q_PROPERTY(QString noKey MEMBER noKey CONSTANT)
    Q_PROPERTY(QString targetTitle MEMBER targetTitle CONSTANT)
    Q_PROPERTY(QString whatThisWillDo MEMBER whatThisWillDo CONSTANT)
    Q_PROPERTY(QString typeToConfirm MEMBER typeToConfirm CONSTANT)
    Q_PROPERTY(QString valuesNotSurviving MEMBER valuesNotSurviving CONSTANT)
    Q_PROPERTY(QString columnsSpeltDifferently MEMBER columnsSpeltDifferently CONSTANT)
    Q_PROPERTY(QString workingOut MEMBER workingOut CONSTANT)
    Q_PROPERTY(QString preflightFailed MEMBER preflightFailed CONSTANT)

public:
    using QObject::QObject;

    // The history.
    const QString title = QStringLiteral("Snapshots");
    // Belongs to the history; the line under a single run's title is worked out by
    // snapshottext::subtitle instead.
    const QString subtitle = QStringLiteral("The initial load. Copies a database from one server to another, in full.");
    const QString refresh = QStringLiteral("Refresh");
    const QString newSnapshot = QStringLiteral("New Snapshot");
    // Tells the user what to do first, since a snapshot needs a source and a target connection
    // before the wizard can get past its first step.
    const QString noConnections =
        QStringLiteral("There are no connections in this project yet. A snapshot copies between servers, so add one first.");
    const QString loading = QStringLiteral("Loading\u2026");
    const QString noRuns = QStringLiteral("No snapshots have been run in this project.");
    // The column headings here and in the run view are stored in capitals, so a view shows them as
    // they are and has no case to change.
    const QString snapshotColumn = QStringLiteral("SNAPSHOT");
    const QString startedColumn = QStringLiteral("STARTED");
    const QString rowsCopiedColumn = QStringLiteral("ROWS COPIED");
    const QString tablesColumn = QStringLiteral("TABLES");
    const QString tookColumn = QStringLiteral("TOOK");
    const QString stateColumn = QStringLiteral("STATE");
    // The history's actions name their object in full, while the run view uses the short "Resume"
    // and "Stop" below. Keep both forms when changing one. Whether a run offers the action is
    // decided by offersResume, offersStop and offersDelete.
    const QString resumeRun = QStringLiteral("Resume this run");
    const QString stopRun = QStringLiteral("Stop this run");
    const QString renameRun = QStringLiteral("Rename this snapshot");
    // The wording promises removal from the history and nothing more; it makes no statement about
    // the tables that were copied.
    const QString deleteRun = QStringLiteral("Delete this run from the history");
    // The rename and delete dialogs.
    const QString renameTitle = QStringLiteral("Rename snapshot");
    const QString nameLabel = QStringLiteral("Name");
    const QString cancel = QStringLiteral("Cancel");
    const QString save = QStringLiteral("Save");
    // The fixed half of the delete dialog. The half that depends on the run comes from
    // snapshottext::deleteMessage, so nothing about a particular run belongs here.
    const QString deleteQuestion = QStringLiteral("Delete this snapshot from the history?");
    const QString deleteAction = QStringLiteral("Delete");
    // The run view.
    const QString allSnapshots = QStringLiteral("All Snapshots");
    const QString stop = QStringLiteral("Stop");
    const QString resume = QStringLiteral("Resume");
    const QString whatToTry = QStringLiteral("What to try");
    const QString overallProgress = QStringLiteral("Overall progress");
    // Stands in for the overall bar when overallFraction returns no value. It says "the count
    // above", so it has to be placed below the count of copied rows or the sentence points at
    // nothing.
    const QString noEstimate =
        QStringLiteral("The source did not report a row estimate, so there is no percentage to show \u2014 the count above is real.");
    const QString noTables = QStringLiteral("No tables recorded for this run yet.");
    const QString tableColumn = QStringLiteral("TABLE");
    const QString clearedColumn = QStringLiteral("CLEARED");
    const QString timeColumn = QStringLiteral("TIME");
    // The heading carries the unit, so cells under it can show a bare number.
    const QString rateColumn = QStringLiteral("ROWS/S");
    const QString progressColumn = QStringLiteral("PROGRESS");
    // The new-snapshot wizard.
    const QString wizardSubtitle = QStringLiteral("Copy a database from one server to another.");
    const QString back = QStringLiteral("Back");
    // Starts with a middle dot because it continues a line that already holds other text; on its
    // own it would open with a stray separator.
    const QString destructiveNote = QStringLiteral("\u00b7 Destructive; the confirmation is recorded with the run");
    const QString tablesTitle = QStringLiteral("Tables");
    const QString everyTable = QStringLiteral("Every table");
    const QString chooseTables = QStringLiteral("Choose tables");
    const QString chooseTablesDetail = QStringLiteral("For a staged rollout or a spot check");
    // Names the three things that depend on a key, so the user learns the cost before picking the
    // table.
    const QString noKey = QStringLiteral("No primary key: this table cannot be resumed, compared, or reconciled.");
    const QString targetTitle = QStringLiteral("Target");
    const QString whatThisWillDo = QStringLiteral("What this will do");
    // The request carries the confirmation in its own field, apart from the choices the preflight
    // answers, so typing here doesn't make a preflight out of date.
    const QString typeToConfirm = QStringLiteral("Type the target connection to confirm");
    const QString valuesNotSurviving = QStringLiteral("Values that will not survive intact");
    const QString columnsSpeltDifferently = QStringLiteral("Columns the target spells differently");
    const QString workingOut = QStringLiteral("Working out what this would do\u2026");
    // A heading for the failure without its cause; the cause is the error text that
    // NewSnapshotModel keeps when the preflight request fails.
    const QString preflightFailed = QStringLiteral("Pindrel could not work out what this snapshot would do.");
};

} // namespace pindrel
