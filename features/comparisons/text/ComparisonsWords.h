/*
 * Offers the Compare screen's wording to QML as a singleton: constant properties for text that
 * does not vary, and static invokables for text that depends on a flag, a step or a name. Each
 * property reads its const member directly through MEMBER, so there is no getter, and the member's
 * initialiser is where its text is set. CONSTANT also matters for compiling: without it moc would
 * generate an assignment to the const member. A new fixed text needs both a member and a
 * Q_PROPERTY line before a view can bind to it. The literals do not pass through tr(), so they
 * read the same in any locale.
 */
#pragma once
// The Compare screen's fixed words and the short texts its views pick by state, so that the views only lay
// them out.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

/// The fixed words of the Compare screen and its sheets for their views.
class ComparisonsWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString historyTitle MEMBER historyTitle CONSTANT)
    Q_PROPERTY(QString historySubtitle MEMBER historySubtitle CONSTANT)
    Q_PROPERTY(QString refresh MEMBER refresh CONSTANT)
    Q_PROPERTY(QString newComparison MEMBER newComparison CONSTANT)
    Q_PROPERTY(QString noPlans MEMBER noPlans CONSTANT)
    Q_PROPERTY(QString historyName MEMBER historyName CONSTANT)
    Q_PROPERTY(QString columnRun MEMBER columnRun CONSTANT)
    Q_PROPERTY(QString columnPlan MEMBER columnPlan CONSTANT)
    Q_PROPERTY(QString columnTables MEMBER columnTables CONSTANT)
    Q_PROPERTY(QString columnDrift MEMBER columnDrift CONSTANT)
    Q_PROPERTY(QString columnTook MEMBER columnTook CONSTANT)
    Q_PROPERTY(QString columnStatus MEMBER columnStatus CONSTANT)
    Q_PROPERTY(QString deleteTitle MEMBER deleteTitle CONSTANT)
    Q_PROPERTY(QString deleteBody MEMBER deleteBody CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString deleteAction MEMBER deleteAction CONSTANT)
    Q_PROPERTY(QString allComparisons MEMBER allComparisons CONSTANT)
    Q_PROPERTY(QString stop MEMBER stop CONSTANT)
    Q_PROPERTY(QString exportEllipsis MEMBER exportEllipsis CONSTANT)
    Q_PROPERTY(QString reconcileEllipsis MEMBER reconcileEllipsis CONSTANT)
    Q_PROPERTY(QString compareAgain MEMBER compareAgain CONSTANT)
    Q_PROPERTY(QString breakdownTitle MEMBER breakdownTitle CONSTANT)
    Q_PROPERTY(QString breakdownSubtitle MEMBER breakdownSubtitle CONSTANT)
    Q_PROPERTY(QString columnTable MEMBER columnTable CONSTANT)
    Q_PROPERTY(QString columnSourceRows MEMBER columnSourceRows CONSTANT)
    Q_PROPERTY(QString columnTargetRows MEMBER columnTargetRows CONSTANT)
    Q_PROPERTY(QString columnMissing MEMBER columnMissing CONSTANT)
    Q_PROPERTY(QString columnDifferent MEMBER columnDifferent CONSTANT)
    Q_PROPERTY(QString columnExtra MEMBER columnExtra CONSTANT)
    Q_PROPERTY(QString columnTime MEMBER columnTime CONSTANT)
    Q_PROPERTY(QString reviewHelp MEMBER reviewHelp CONSTANT)
    Q_PROPERTY(QString includeAll MEMBER includeAll CONSTANT)
    Q_PROPERTY(QString excludeAll MEMBER excludeAll CONSTANT)
    Q_PROPERTY(QString closeRows MEMBER closeRows CONSTANT)
    Q_PROPERTY(QString back MEMBER back CONSTANT)
    Q_PROPERTY(QString next MEMBER next CONSTANT)
    Q_PROPERTY(QString wizardSubtitle MEMBER wizardSubtitle CONSTANT)
    Q_PROPERTY(QString planTitle MEMBER planTitle CONSTANT)
    Q_PROPERTY(QString planSubtitle MEMBER planSubtitle CONSTANT)
    Q_PROPERTY(QString noPlansYet MEMBER noPlansYet CONSTANT)
    Q_PROPERTY(QString checkedTitle MEMBER checkedTitle CONSTANT)
    Q_PROPERTY(QString readsOnly MEMBER readsOnly CONSTANT)
    Q_PROPERTY(QString rangeTitle MEMBER rangeTitle CONSTANT)
    Q_PROPERTY(QString rangeSubtitle MEMBER rangeSubtitle CONSTANT)
    Q_PROPERTY(QString engineDefault MEMBER engineDefault CONSTANT)
    Q_PROPERTY(QString engineDefaultDetail MEMBER engineDefaultDetail CONSTANT)
    Q_PROPERTY(QString setSize MEMBER setSize CONSTANT)
    Q_PROPERTY(QString setSizeDetail MEMBER setSizeDetail CONSTANT)
    Q_PROPERTY(QString exportTitle MEMBER exportTitle CONSTANT)
    Q_PROPERTY(QString exportSubtitle MEMBER exportSubtitle CONSTANT)
    Q_PROPERTY(QString formatTitle MEMBER formatTitle CONSTANT)
    Q_PROPERTY(QString formatSubtitle MEMBER formatSubtitle CONSTANT)
    Q_PROPERTY(QString contentsTitle MEMBER contentsTitle CONSTANT)
    Q_PROPERTY(QString summaryOnly MEMBER summaryOnly CONSTANT)
    Q_PROPERTY(QString summaryOnlyDetail MEMBER summaryOnlyDetail CONSTANT)
    Q_PROPERTY(QString summaryAndRows MEMBER summaryAndRows CONSTANT)
    Q_PROPERTY(QString summaryAndRowsDetail MEMBER summaryAndRowsDetail CONSTANT)
    Q_PROPERTY(QString whereTitle MEMBER whereTitle CONSTANT)
    Q_PROPERTY(QString choose MEMBER choose CONSTANT)
    Q_PROPERTY(QString writtenTitle MEMBER writtenTitle CONSTANT)
    Q_PROPERTY(QString showInFileManager MEMBER showInFileManager CONSTANT)
    Q_PROPERTY(QString untouched MEMBER untouched CONSTANT)
    Q_PROPERTY(QString exportAction MEMBER exportAction CONSTANT)
    Q_PROPERTY(QString chooserTitle MEMBER chooserTitle CONSTANT)

public:
    using QObject::QObject;

    /// The history's line in place of rows: loading, or nothing compared yet once the runs are read.
    Q_INVOKABLE static QString historyPlaceholder(bool loading, bool runsLoaded);
    /// A history row's button: stop while the run goes on here, else delete it from the history.
    Q_INVOKABLE static QString rowActionHelp(bool canStop);
    /// The export sheet's way out: done once files are written.
    Q_INVOKABLE static QString exportDismiss(bool written);
    /// The wizard's forward button on its step.
    Q_INVOKABLE static QString proceed(int step);
    /// What an include box's row gets.
    Q_INVOKABLE static QString includeHelp(bool included);
    /// The review grid's name.
    Q_INVOKABLE static QString rowsOf(const QString& table);

    // The texts are instance members because a MEMBER property reads through the object, while the
    // invokables above need no object and are static. Renaming a member means changing its
    // Q_PROPERTY line too, and changing the property's name there also changes what the views must
    // bind to.
    const QString historyTitle = QStringLiteral("Compare");
    // Where a text spans several literals the compiler joins them with nothing in between, so a
    // space at each break has to be written inside one of them.
    const QString historySubtitle = QStringLiteral(
        "Checks a plan's target against its source, row by row. Reads only; nothing is changed.");
    const QString refresh = QStringLiteral("Refresh");
    const QString newComparison = QStringLiteral("New Comparison");
    const QString noPlans = QStringLiteral(
        "There are no plans in this project yet. A comparison checks a plan's two sides, so build one on the "
        "Plans screen first.");
    const QString historyName = QStringLiteral("Comparisons");
    // The column heads carry their capitals in the text itself, so a new head in mixed case would
    // stand out beside these unless a view changes its case.
    const QString columnRun = QStringLiteral("RUN");
    const QString columnPlan = QStringLiteral("PLAN");
    const QString columnTables = QStringLiteral("TABLES");
    const QString columnDrift = QStringLiteral("DRIFT");
    const QString columnTook = QStringLiteral("TOOK");
    const QString columnStatus = QStringLiteral("STATUS");
    // Puts the wording of rowActionHelp(false) as a question; the two are separate literals, so
    // reword them together.
    const QString deleteTitle = QStringLiteral("Delete this comparison from the history?");
    const QString deleteBody = QStringLiteral(
        "This removes the record of what was checked and what it found. Neither database is touched \u2014 a "
        "comparison never wrote to either of them. This cannot be undone.");
    // exportDismiss(false) returns its own literal of the same word, so rewording this takes an
    // edit there as well.
    const QString cancel = QStringLiteral("Cancel");
    const QString deleteAction = QStringLiteral("Delete");
    const QString allComparisons = QStringLiteral("All Comparisons");
    const QString stop = QStringLiteral("Stop");
    // By desktop convention the ellipsis marks an action that asks for something more before it
    // acts. exportAction is the same verb without it, so the two are not interchangeable.
    const QString exportEllipsis = QStringLiteral("Export\u2026");
    const QString reconcileEllipsis = QStringLiteral("Reconcile\u2026");
    const QString compareAgain = QStringLiteral("Compare Again");
    const QString breakdownTitle = QStringLiteral("Difference breakdown");
    // Worded with "would" because a comparison only describes the differences; writing them is the
    // separate step that readsOnly speaks of.
    const QString breakdownSubtitle = QStringLiteral("What reconciling this target would involve.");
    const QString columnTable = QStringLiteral("TABLE");
    const QString columnSourceRows = QStringLiteral("SOURCE ROWS");
    const QString columnTargetRows = QStringLiteral("TARGET ROWS");
    const QString columnMissing = QStringLiteral("MISSING");
    const QString columnDifferent = QStringLiteral("DIFFERENT");
    // Extra is seen from the target's side: the reconcile sheet's extraRowsTitle spells it out as
    // rows the source does not have.
    const QString columnExtra = QStringLiteral("EXTRA");
    const QString columnTime = QStringLiteral("TIME");
    const QString reviewHelp = QStringLiteral("Look at the rows and choose which to reconcile");
    // Acts on the same choice that includeHelp explains for one row: an included row is written to
    // the target, an excluded one is left as it is.
    const QString includeAll = QStringLiteral("Include all");
    const QString excludeAll = QStringLiteral("Exclude all");
    const QString closeRows = QStringLiteral("Close these rows");
    const QString back = QStringLiteral("Back");
    const QString next = QStringLiteral("Next");
    const QString wizardSubtitle = QStringLiteral(
        "Check a plan's target against its source. Nothing is written to either side.");
    const QString planTitle = QStringLiteral("Plan");
    const QString planSubtitle = QStringLiteral(
        "A comparison needs one: the plan is what says which table pairs with which, and on what key.");
    // The short form of noPlans, without the pointer to the Plans screen. The shared first
    // sentence is a separate literal in each, so a change to it belongs in both.
    const QString noPlansYet = QStringLiteral("There are no plans in this project yet.");
    const QString checkedTitle = QStringLiteral("What will be checked");
    // The promise that comparing changes neither side is also made in historySubtitle,
    // wizardSubtitle and deleteBody, so the four have to stay in step with each other and with
    // what a comparison does.
    const QString readsOnly = QStringLiteral(
        "This reads both databases and records what it finds. Neither side is changed \u2014 reconciling "
        "what it finds is a separate step, with its own decision behind it.");
    const QString rangeTitle = QStringLiteral("Range size");
    // Tells the user what the number costs, rows held in memory, whereas rangeLabel in the
    // comparetext namespace words the chosen number itself as rows per range.
    const QString rangeSubtitle = QStringLiteral("How many rows the walk holds in memory at once.");
    // A choice is held as a title and a second member ending in Detail, as here, for setSize and
    // for the two summary options; a new choice in this manner needs both.
    const QString engineDefault = QStringLiteral("Engine default");
    const QString engineDefaultDetail = QStringLiteral("Right for nearly everything");
    const QString setSize = QStringLiteral("Set a size");
    const QString setSizeDetail = QStringLiteral("For very wide rows, or a busy server");
    const QString exportTitle = QStringLiteral("Export results");
    const QString exportSubtitle = QStringLiteral(
        "Writes what this comparison found to a file. Neither database is read again.");
    const QString formatTitle = QStringLiteral("Format");
    const QString formatSubtitle = QStringLiteral("What opens it at the other end.");
    const QString contentsTitle = QStringLiteral("Contents");
    const QString summaryOnly = QStringLiteral("Summary only");
    const QString summaryOnlyDetail = QStringLiteral("One line per table");
    const QString summaryAndRows = QStringLiteral("Summary and rows");
    // Limits the promise to differences that were kept, which has to agree with exportSubtitle:
    // neither database is read again, so the export cannot go back to them for others.
    const QString summaryAndRowsDetail = QStringLiteral("Every difference that was kept");
    const QString whereTitle = QStringLiteral("Where");
    const QString choose = QStringLiteral("Choose\u2026");
    const QString writtenTitle = QStringLiteral("Written");
    // Names no particular program, so the one text fits desktops whose file managers are called
    // different things.
    const QString showInFileManager = QStringLiteral("Show in File Manager");
    const QString untouched = QStringLiteral("Neither database is touched");
    const QString exportAction = QStringLiteral("Export");
    const QString chooserTitle = QStringLiteral("Where to write the results");
};

} // namespace pindrel
