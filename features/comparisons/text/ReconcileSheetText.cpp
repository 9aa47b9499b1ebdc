/*
 * Words the reconcile sheet from plain values: flags, counts and database names go in, and text
 * comes out, with no state held. Most of the panel texts branch on writingScript first, because
 * saving a script changes no database and must not be described as a write. The figures are the
 * caller's and are not checked against each other, so the same counts have to be passed to
 * sheetMetrics, effect and presenceReason for the sheet to agree with itself.
 */
#include "ReconcileSheetText.h"

#include "design/format/RelativeTime.h"
#include "features/comparisons/text/CompareText.h"
#include "features/runs/format/RunFormat.h"

namespace pindrel::comparetext {
namespace {

using runformat::decimal;

} // namespace

QString sheetTitle(bool writingScript, const QString& targetDatabase)
{
    // The parentheses are needed: + binds tighter than ?:, so without them the script title would
    // lose the database name.
    return (writingScript ? QStringLiteral("Save a script for ") : QStringLiteral("Reconcile ")) + targetDatabase;
}

QString sheetSubtitle(bool writingScript, const QString& sourceDatabase)
{
    if (writingScript)
        return QStringLiteral("Writes the statements to a file. Neither database is changed.");
    return QStringLiteral("Writes to the target so it holds what ") + sourceDatabase + QStringLiteral(" holds.");
}

QString scriptNote(const QString& targetDatabase)
{
    return QStringLiteral("The file changes nothing by itself. Whatever is in it will change ") + targetDatabase
        + QStringLiteral(" when somebody runs it.");
}

QString blastTitle(bool writingScript)
{
    return writingScript ? QStringLiteral("What the script will contain") : QStringLiteral("What this would write");
}

QString blastSubtitle(bool writingScript, const QString& targetDatabase)
{
    if (writingScript)
        return QStringLiteral("Statements for ") + targetDatabase + QStringLiteral(", written to a file and not run.");
    return QStringLiteral("Into ") + targetDatabase + QStringLiteral(". Nothing is read from it that is not put back.");
}

QVariantList sheetMetrics(qsizetype tables, std::int64_t inserts, std::int64_t updates, std::int64_t deletes)
{
    return {metric(QString::number(static_cast<std::int64_t>(tables)), QStringLiteral("Tables")),
            metric(decimal(inserts), QStringLiteral("Rows inserted")),
            metric(decimal(updates), QStringLiteral("Rows overwritten")),
            metric(decimal(deletes), QStringLiteral("Rows removed"))};
}

QString effect(std::int64_t updates, bool allowDeletes, std::int64_t deletes)
{
    QString text;
    // With no updates the sentence is left out altogether. Otherwise it ends in a space, ready for
    // the sentence about deletes that follows in either case.
    if (updates >= 1)
        text = decimal(updates) + QStringLiteral(" row(s) in the target will be overwritten with the source's version. ");
    // The flag decides, not the count: with deletes allowed the removal sentence appears even for
    // 0, and with them not allowed the count is ignored.
    if (allowDeletes)
        return text + decimal(deletes)
            + QStringLiteral(" row(s) that exist only in the target will be removed. Deleting cannot be undone without a backup.");
    return text
        + QStringLiteral("Nothing will be deleted: rows the target holds and the source does not are left exactly as they are.");
}

QString hooksSubtitle(bool writingScript, const QString& targetDatabase)
{
    if (writingScript)
        return QStringLiteral("These go into the file as well, marked as the plan's.");
    return QStringLiteral("On ") + targetDatabase + QStringLiteral(", on the same connection as the writes.");
}

QString extrasSubtitle(std::int64_t extraRows, std::int64_t tables)
{
    return decimal(extraRows) + QStringLiteral(" of them, across ") + QString::number(tables) + QStringLiteral(" table(s).");
}

QString everythingSubtitle(qsizetype candidates)
{
    return QString::number(static_cast<std::int64_t>(candidates)) + QStringLiteral(" table(s)");
}

QString freshness(std::optional<Timestamp> completedAt, Timestamp now)
{
    QString text = QStringLiteral("These are the figures from the comparison");
    // Without an end time the clause is skipped and the sentence still closes properly, because
    // the full stop comes with the next piece.
    if (completedAt)
        text += QStringLiteral(" that finished ") + relativeTime(*completedAt, now, RelativeStyle::full);
    return text
        + QStringLiteral(". The reconciliation reads both databases again and decides afresh, so what it writes may "
                         "differ if either side has changed since. The run will report what it actually did.");
}

QString footerNote(bool writingScript, bool allowDeletes, bool nothingSelected)
{
    // The order sets which note wins. A script comes first, since it writes to no database even
    // when deletes are allowed; the destructive note comes next, so (false, true, true) gives that
    // one and not the note about nothing selected.
    if (writingScript)
        return QStringLiteral("Nothing is written to a database");
    if (allowDeletes)
        return QStringLiteral("Destructive; the approval is recorded with the run");
    if (nothingSelected)
        return QStringLiteral("Nothing selected has anything to reconcile");
    return {};
}

QString presenceReason(std::int64_t writes, bool allowDeletes, std::int64_t deletes, qsizetype tables,
                       const QString& targetDatabase)
{
    // Built as a fragment to be set into a longer sentence. With 12 writes, 3 deletes, 2 tables
    // and a target named shop it reads "write 12 row(s) into and remove 3 row(s) from shop across
    // 2 table(s)"; without deletes, "write 12 row(s) into shop across 2 table(s)".
    const QString write = QStringLiteral("write ") + decimal(writes);
    const QString across = QStringLiteral(" across ") + QString::number(static_cast<std::int64_t>(tables))
        + QStringLiteral(" table(s)");
    if (!allowDeletes)
        return write + QStringLiteral(" row(s) into ") + targetDatabase + across;
    return write + QStringLiteral(" row(s) into and remove ") + decimal(deletes) + QStringLiteral(" row(s) from ")
        + targetDatabase + across;
}

QString noOwnerCheck()
{
    return identityUnavailable(QStringLiteral("This computer cannot confirm your identity."));
}

QString notConfirmed() { return QStringLiteral("Not confirmed, so nothing was written."); }

QString identityUnavailable(const QString& reason)
{
    // The reason is added after a finished sentence, so it should be a full sentence with its own
    // full stop, as the one from noOwnerCheck is.
    return QStringLiteral("This computer could not confirm your identity, so the reconciliation was not started. ")
        + reason;
}

} // namespace pindrel::comparetext
