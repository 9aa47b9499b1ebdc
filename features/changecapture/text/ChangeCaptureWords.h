/*
 * Supplies constant text to QML through one singleton, so views bind to a property instead of
 * holding the words themselves. Each property reads the field of the same name, which is filled
 * when the object is constructed and cannot change afterwards. The few invokable functions are
 * static and use no field: they join a fixed word to values the view passes in. Several words are
 * repeated in cdctext or appear here in two letter cases, so a change of wording may need making
 * in more than one place.
 */
#pragma once
// The change-capture screens' fixed words for their views: the streams list, a stream's detail and the
// start sheet. Texts worked out from a stream live in CDCText.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// A new word takes two edits: a Q_PROPERTY and a const field with the name given after MEMBER,
// without which the generated code does not compile. CONSTANT has to stay too. It tells QML that
// no change signal is needed, and it stops moc from generating a write to a const field. The
// inherited constructors leave the class default-constructible, which the QML engine needs to
// create the singleton. QStringLiteral builds the string data at compile time, so filling these
// fields allocates no text at run time.
class ChangeCaptureWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString refresh MEMBER refresh CONSTANT)
    Q_PROPERTY(QString noPlans MEMBER noPlans CONSTANT)
    Q_PROPERTY(QString streams MEMBER streams CONSTANT)
    Q_PROPERTY(QString planColumn MEMBER planColumn CONSTANT)
    Q_PROPERTY(QString stateColumn MEMBER stateColumn CONSTANT)
    Q_PROPERTY(QString positionColumn MEMBER positionColumn CONSTANT)
    Q_PROPERTY(QString cyclesColumn MEMBER cyclesColumn CONSTANT)
    Q_PROPERTY(QString rowsAppliedColumn MEMBER rowsAppliedColumn CONSTANT)
    Q_PROPERTY(QString deletesColumn MEMBER deletesColumn CONSTANT)
    Q_PROPERTY(QString unfollowedTitle MEMBER unfollowedTitle CONSTANT)
    Q_PROPERTY(QString unfollowedSubtitle MEMBER unfollowedSubtitle CONSTANT)
    Q_PROPERTY(QString snapshotting MEMBER snapshotting CONSTANT)
    Q_PROPERTY(QString startCapture MEMBER startCapture CONSTANT)
    Q_PROPERTY(QString stop MEMBER stop CONSTANT)
    Q_PROPERTY(QString allStreams MEMBER allStreams CONSTANT)
    Q_PROPERTY(QString removeHelp MEMBER removeHelp CONSTANT)
    Q_PROPERTY(QString engineTitle MEMBER engineTitle CONSTANT)
    Q_PROPERTY(QString engineSubtitle MEMBER engineSubtitle CONSTANT)
    Q_PROPERTY(QString appliedTitle MEMBER appliedTitle CONSTANT)
    Q_PROPERTY(QString appliedSubtitle MEMBER appliedSubtitle CONSTANT)
    Q_PROPERTY(QString inserted MEMBER inserted CONSTANT)
    Q_PROPERTY(QString updated MEMBER updated CONSTANT)
    Q_PROPERTY(QString deleted MEMBER deleted CONSTANT)
    Q_PROPERTY(QString deletesKeptNote MEMBER deletesKeptNote CONSTANT)
    Q_PROPERTY(QString tablesTitle MEMBER tablesTitle CONSTANT)
    Q_PROPERTY(QString tablesSubtitle MEMBER tablesSubtitle CONSTANT)
    Q_PROPERTY(QString historyTitle MEMBER historyTitle CONSTANT)
    Q_PROPERTY(QString historySubtitle MEMBER historySubtitle CONSTANT)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel CONSTANT)
    Q_PROPERTY(QString typeValue MEMBER typeValue CONSTANT)
    Q_PROPERTY(QString sourcePosition MEMBER sourcePosition CONSTANT)
    Q_PROPERTY(QString eventsScanned MEMBER eventsScanned CONSTANT)
    Q_PROPERTY(QString deletesLabel MEMBER deletesLabel CONSTANT)
    Q_PROPERTY(QString deletesPropagated MEMBER deletesPropagated CONSTANT)
    Q_PROPERTY(QString deletesKept MEMBER deletesKept CONSTANT)
    Q_PROPERTY(QString foreignKeysLabel MEMBER foreignKeysLabel CONSTANT)
    Q_PROPERTY(QString foreignKeysOff MEMBER foreignKeysOff CONSTANT)
    Q_PROPERTY(QString foreignKeysOn MEMBER foreignKeysOn CONSTANT)
    Q_PROPERTY(QString propagateDeletes MEMBER propagateDeletes CONSTANT)
    Q_PROPERTY(QString foreignKeyChecksOff MEMBER foreignKeyChecksOff CONSTANT)
    Q_PROPERTY(QString turnOffForeignKeyChecks MEMBER turnOffForeignKeyChecks CONSTANT)
    Q_PROPERTY(QString engineNote MEMBER engineNote CONSTANT)
    Q_PROPERTY(QString tableColumn MEMBER tableColumn CONSTANT)
    Q_PROPERTY(QString insertedColumn MEMBER insertedColumn CONSTANT)
    Q_PROPERTY(QString updatedColumn MEMBER updatedColumn CONSTANT)
    Q_PROPERTY(QString deletedColumn MEMBER deletedColumn CONSTANT)
    Q_PROPERTY(QString rangesFetchedColumn MEMBER rangesFetchedColumn CONSTANT)
    Q_PROPERTY(QString lastColumn MEMBER lastColumn CONSTANT)
    Q_PROPERTY(QString noTableChanged MEMBER noTableChanged CONSTANT)
    Q_PROPERTY(QString nothingReported MEMBER nothingReported CONSTANT)
    Q_PROPERTY(QString schemaChangedTitle MEMBER schemaChangedTitle CONSTANT)
    Q_PROPERTY(QString schemaChangedNote MEMBER schemaChangedNote CONSTANT)
    Q_PROPERTY(QString checking MEMBER checking CONSTANT)
    Q_PROPERTY(QString recheckPlan MEMBER recheckPlan CONSTANT)
    Q_PROPERTY(QString acknowledge MEMBER acknowledge CONSTANT)
    Q_PROPERTY(QString removeMessage MEMBER removeMessage CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString remove MEMBER remove CONSTANT)
    Q_PROPERTY(QString checkingName MEMBER checkingName CONSTANT)
    Q_PROPERTY(QString checkingSource MEMBER checkingSource CONSTANT)
    Q_PROPERTY(QString noSnapshot MEMBER noSnapshot CONSTANT)
    Q_PROPERTY(QString copyEverythingAgain MEMBER copyEverythingAgain CONSTANT)
    Q_PROPERTY(QString starting MEMBER starting CONSTANT)
    Q_PROPERTY(QString runSnapshotFirst MEMBER runSnapshotFirst CONSTANT)
    Q_PROPERTY(QString copyAgainThenFollow MEMBER copyAgainThenFollow CONSTANT)
    Q_PROPERTY(QString startingCopy MEMBER startingCopy CONSTANT)
    /// The history's level filter, in the order of the stream detail's level index.
    Q_PROPERTY(QStringList levels MEMBER levels CONSTANT)

public:
    using QObject::QObject;

    // Puts the verb before a filter label, so "Warnings" from levels becomes "Show Warnings".
    Q_INVOKABLE static QString showLevel(const QString& level) { return QStringLiteral("Show ") + level; }
    // Gives a bare cell value its subject: "Kept", the title cdctext::deletesPill() uses, becomes
    // "Deletes Kept".
    Q_INVOKABLE static QString deletesCell(const QString& deletes) { return QStringLiteral("Deletes ") + deletes; }
    /// A row's Stop or Start button, named with its plan.
    Q_INVOKABLE static QString actionName(const QString& action, const QString& plan) { return action + u' ' + plan; }
    // Flattens one history entry into a single line of text, in the order time, level, type,
    // message.
    Q_INVOKABLE static QString eventName(const QString& time, const QString& level, const QString& type,
                                         const QString& message)
    {
        // join() keeps empty parts, so an entry without a message ends in a comma and a space.
        return QStringList{time, level, type, message}.join(QStringLiteral(", "));
    }

    // cdctext::detailTitle() returns the same words for a detail with no stream; change the two
    // together.
    const QString title = QStringLiteral("Change Capture");
    // A fixed description, not to be confused with cdctext::subtitle(), which is built from a
    // stream's position and running time.
    const QString subtitle = QStringLiteral(
        "Follows the source's binary log after a snapshot and keeps the target level with it.");
    const QString refresh = QStringLiteral("Refresh");
    // Names both steps that come before capture, building the plan and loading it, since a plan
    // alone gives no position to follow from.
    const QString noPlans = QStringLiteral(
        "There are no plans in this project yet. Change capture continues a snapshot, so build a plan and "
        "load it first.");
    const QString streams = QStringLiteral("Streams");
    // Column headings hold their capitals in the text itself, so a view can show them as they are.
    const QString planColumn = QStringLiteral("PLAN");
    const QString stateColumn = QStringLiteral("STATE");
    const QString positionColumn = QStringLiteral("POSITION");
    const QString cyclesColumn = QStringLiteral("CYCLES");
    const QString rowsAppliedColumn = QStringLiteral("ROWS APPLIED");
    const QString deletesColumn = QStringLiteral("DELETES");
    const QString unfollowedTitle = QStringLiteral("Not being followed");
    const QString unfollowedSubtitle = QStringLiteral("Plans with no change capture running.");
    // A state that cdctext::statePill() has no title for: its pills are Following, Stranded,
    // Failed and Stopped.
    const QString snapshotting = QStringLiteral("Snapshotting");
    const QString startCapture = QStringLiteral("Start Capture");
    // The same word that cdctext::streamAction() returns for a running stream; keep them alike so
    // one action does not get two names.
    const QString stop = QStringLiteral("Stop");
    const QString allStreams = QStringLiteral("All Streams");
    // Mentions the position because removing a stream loses more than a row in a list;
    // removeMessage spells out the consequences.
    const QString removeHelp = QStringLiteral("Remove this stream and its position");
    const QString engineTitle = QStringLiteral("Engine");
    const QString engineSubtitle = QStringLiteral("How changes are found.");
    const QString appliedTitle = QStringLiteral("Applied");
    const QString appliedSubtitle = QStringLiteral("Cumulative since this stream started.");
    // These three are repeated in capitals as insertedColumn, updatedColumn and deletedColumn; a
    // reworded one needs its twin changed too.
    const QString inserted = QStringLiteral("Inserted");
    const QString updated = QStringLiteral("Updated");
    const QString deleted = QStringLiteral("Deleted");
    // Makes the same promise as cdctext::deletesNote(false): the rows stay on the target and are
    // not reported as differences. The two texts must not come to disagree.
    const QString deletesKeptNote = QStringLiteral(
        "Deletes are not propagated, so rows removed on the source remain on the target and are not counted "
        "as differences.");
    const QString tablesTitle = QStringLiteral("Per-table activity");
    const QString tablesSubtitle = QStringLiteral("Only tables a cycle actually changed or had to look inside.");
    const QString historyTitle = QStringLiteral("History");
    // Promises an order that this text cannot enforce: whatever supplies the entries has to put
    // the newest first.
    const QString historySubtitle = QStringLiteral("What this run has reported, newest first.");
    const QString typeLabel = QStringLiteral("Type");
    // A constant, not a value read from the stream, so it reads the same for every stream.
    const QString typeValue = QStringLiteral("streaming replication");
    const QString sourcePosition = QStringLiteral("Source position");
    const QString eventsScanned = QStringLiteral("Events scanned");
    const QString deletesLabel = QStringLiteral("Deletes");
    // The longer forms of the pill titles "Propagated" and "Kept", which state where the rows go
    // or stay.
    const QString deletesPropagated = QStringLiteral("Propagated to target");
    const QString deletesKept = QStringLiteral("Kept on target");
    const QString foreignKeysLabel = QStringLiteral("Foreign keys");
    // Worded by what happens to the constraints, so it belongs with a setting of checks off;
    // foreignKeysOn is its opposite.
    const QString foreignKeysOff = QStringLiteral("Not enforced while applying");
    const QString foreignKeysOn = QStringLiteral("Enforced");
    const QString propagateDeletes = QStringLiteral("Propagate deletes to the target");
    // The phrase names the checks being off, so a true value beside it means they are not
    // enforced. That is the same sense as the argument of cdctext::foreignKeyNote(); binding the
    // opposite value would reverse the meaning.
    const QString foreignKeyChecksOff = QStringLiteral("Foreign key checks off while applying");
    // The same setting put as an instruction, with the same sense: choosing it turns enforcement
    // off.
    const QString turnOffForeignKeyChecks = QStringLiteral("Turn off foreign key checks while applying");
    const QString engineNote = QStringLiteral(
        "Pindrel connects to the source as a replica and reads its log as it is written. Each transaction is "
        "applied to the target as it commits, in the order the source committed it.");
    const QString tableColumn = QStringLiteral("TABLE");
    const QString insertedColumn = QStringLiteral("INSERTED");
    const QString updatedColumn = QStringLiteral("UPDATED");
    const QString deletedColumn = QStringLiteral("DELETED");
    // Such figures are worded by cdctext::fetchShare(), which sets the ranges that differed
    // against those checked, for example "1 / 4  (25%)".
    const QString rangesFetchedColumn = QStringLiteral("RANGES FETCHED");
    const QString lastColumn = QStringLiteral("LAST");
    const QString noTableChanged = QStringLiteral("No table has changed since this stream started.");
    const QString nothingReported = QStringLiteral("Nothing reported yet.");
    const QString schemaChangedTitle = QStringLiteral("The source's schema changed while this stream was following");
    // The order of the two steps matters: acknowledging first would clear the notice before the
    // plan had been compared with the new schema. cdctext::recheckText() likewise suggests
    // acknowledging at once only when both of its counts are zero.
    const QString schemaChangedNote = QStringLiteral(
        "A column added on the source is not copied by a plan that has never heard of it, and nothing here "
        "will look wrong — the comparison only ever checks the columns the plan names. Re-check the plan "
        "against the new schema, then acknowledge.");
    // Carries an ellipsis, unlike checkingName below, which is the bare word; they are separate
    // properties, so editing one leaves the other as it is.
    const QString checking = QStringLiteral("Checking…");
    const QString recheckPlan = QStringLiteral("Re-check Plan");
    const QString acknowledge = QStringLiteral("Acknowledge");
    // The body to the question asked by cdctext::removeTitle(). It separates what is forgotten,
    // the position and the applied record, from what stays, the data in both databases.
    const QString removeMessage = QStringLiteral(
        "The position and the record of what it has applied are forgotten. No data is removed from either "
        "database. Starting capture again would begin from the last snapshot's position and re-check every "
        "table.");
    const QString cancel = QStringLiteral("Cancel");
    const QString remove = QStringLiteral("Remove");
    const QString checkingName = QStringLiteral("Checking");
    const QString checkingSource = QStringLiteral("Checking whether this source can be followed…");
    // Gives the two things a completed copy provides, a position to read from and rows to build
    // on, which is why capture cannot start without one.
    const QString noSnapshot = QStringLiteral(
        "This plan has no completed snapshot. Change capture continues a copy — it cannot start on its own, "
        "because it would have no position to read from and no rows to build on.");
    const QString copyEverythingAgain = QStringLiteral("Copy everything again first");
    const QString starting = QStringLiteral("Starting…");
    // For a plan with no snapshot yet; copyAgainThenFollow speaks of a repeated copy and so
    // presumes an earlier one.
    const QString runSnapshotFirst = QStringLiteral("Run the snapshot first");
    const QString copyAgainThenFollow = QStringLiteral("Copy again, then follow");
    const QString startingCopy = QStringLiteral("Starting the copy");
    // The position is the contract: 0 is All, 1 Info, 2 Warnings and 3 Errors, so inserting or
    // reordering an entry shifts what an index selects. These are display labels, not level
    // values: cdctext::levelPill() compares against "warn" and "error", which match neither
    // "Warnings" nor "Errors".
    const QStringList levels{QStringLiteral("All"), QStringLiteral("Info"),
                             QStringLiteral("Warnings"), QStringLiteral("Errors")};
};

} // namespace pindrel
