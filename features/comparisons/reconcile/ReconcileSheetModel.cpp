/*
 * Holds the form for reconciling one comparison and turns it into a single request. The comparison
 * is a copy, and the counts, texts and request are worked out from it and the form's choices on
 * each call, mostly through candidates() and selectedTables(). Setters therefore store a value and
 * emit signals for whatever depends on it, and the form setters do nothing while a request is
 * under way. start() takes the request, asks the owner to confirm unless a script is being
 * written, and send() passes it to CompareModel::apply(), whose callback ends the busy state.
 */
#include "features/comparisons/reconcile/ReconcileSheetModel.h"

#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/text/CompareText.h"
#include "features/comparisons/text/ReconcileSheetText.h"
#include "features/runs/format/RunFormat.h"
#include "features/runs/engine/AssignNotifying.h"
#include "records/runs/RunState.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QVariantMap>

#include <algorithm>

namespace pindrel {
namespace {

using runformat::decimal;

/// Spaces and tabs off both ends; line breaks stay.
QString trimmedOfBlanks(const QString& text)
{
    // "\tshop " comes out as "shop" and can match in confirmed(), while "shop\n" keeps its line
    // break and does not. Text made of blanks alone comes out empty.
    const auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

ReconcileSheetModel::ReconcileSheetModel(QObject* parent) : QObject(parent) {}

// Takes the comparison as given, whereas setComparisonsObject() copies the run the model is
// watching at that moment.
ReconcileSheetModel::ReconcileSheetModel(CompareModel* comparisons, Comparison comparison, OwnerCheck* check, QObject* parent)
    : QObject(parent), comparisons_(comparisons), comparison_(std::move(comparison)), check_(check)
{
}

CompareModel* ReconcileSheetModel::comparisonsObject() const { return comparisons_.data(); }

void ReconcileSheetModel::setComparisonsObject(CompareModel* comparisons)
{
    comparisons_ = comparisons;
    // The sheet reconciles the run as it stood when it opened; later polls do not move it.
    comparison_ = comparisons_ ? comparisons_->watching() : std::nullopt;
    // Nearly every text and count is read from the comparison.
    emit comparisonsChanged();
    emit methodChanged();
    emit selectionChanged();
    emit footerChanged();
    emit readyChanged();
}

void ReconcileSheetModel::setOwnerCheckObject(PresenceCheck* check)
{
    checkObject_ = check;
    check_ = check;
    emit ownerCheckChanged();
}

// Besides the texts this changes what ready() asks for: a file path when writing a script, the
// typed name when deleting directly.
void ReconcileSheetModel::setWritingScript(bool on)
{
    if (busy_ || writingScript_ == on)
        return;
    writingScript_ = on;
    emit methodChanged();
    emit footerChanged();
    emit readyChanged();
}

void ReconcileSheetModel::setScriptPath(const QUrl& path)
{
    if (busy_ || scriptPath_ == path)
        return;
    scriptPath_ = path;
    emit scriptPathChanged();
    emit readyChanged();
}

void ReconcileSheetModel::setNarrowing(bool on)
{
    if (busy_ || narrowing_ == on)
        return;
    narrowing_ = on;
    emit selectionChanged();
    emit footerChanged();
    emit readyChanged();
}

// The flag also decides which tables are candidates, so the selection has to be announced along
// with the footer. Turning it off drops the typed name, and turning it on again asks for the name
// anew.
void ReconcileSheetModel::setAllowDeletes(bool on)
{
    if (busy_)
        return;
    allowDeletes_ = on;
    // Worked out before the text is cleared, so typedChanged goes out only when there was
    // something to drop.
    const bool cleared = !on && !typed_.isEmpty();
    if (!on)
        typed_.clear();
    emit selectionChanged();
    if (cleared)
        emit typedChanged();
    emit footerChanged();
    emit readyChanged();
}

void ReconcileSheetModel::setTyped(const QString& text)
{
    if (busy_ || typed_ == text)
        return;
    typed_ = text;
    emit typedChanged();
    emit readyChanged();
}

void ReconcileSheetModel::toggle(const QString& table)
{
    if (busy_)
        return;
    // remove() returns true if the table was ticked, so a ticked table is unticked and any other
    // is added. The name is not checked here; selectedTables() passes over ticks that match no
    // candidate.
    if (!chosen_.remove(table))
        chosen_.insert(table);
    emit selectionChanged();
    emit footerChanged();
    emit readyChanged();
}

void ReconcileSheetModel::setRefusal(QString text)
{
    refusal_ = std::move(text);
    emit refusalChanged();
}

void ReconcileSheetModel::setBusy(bool on)
{
    assignNotifying(this, busy_, on, &ReconcileSheetModel::busyChanged);
}

// Only tables whose comparison succeeded and that have something to write are listed. A table with
// 0 missing, 0 differing and 5 extra rows is a candidate while deletes are allowed and drops out
// when they are not.
std::vector<ComparisonTable> ReconcileSheetModel::candidates() const
{
    std::vector<ComparisonTable> out;
    if (!comparison_ || !comparison_->tables)
        return out;
    for (const ComparisonTable& t : *comparison_->tables)
        if (t.state == runs::tableState::succeeded && (t.missing + t.differing >= 1 || (allowDeletes_ && t.extra >= 1)))
            out.push_back(t);
    return out;
}

// Narrowing without a tick still means every candidate. With candidates a, b and c and ticks on b
// and d, only b is left; with a tick on d alone the result is empty and ready() refuses.
std::vector<ComparisonTable> ReconcileSheetModel::selectedTables() const
{
    std::vector<ComparisonTable> all = candidates();
    if (!narrowing_ || chosen_.isEmpty())
        return all;
    std::erase_if(all, [&](const ComparisonTable& t) { return !chosen_.contains(QString::fromStdString(t.sourceTable)); });
    return all;
}

std::int64_t ReconcileSheetModel::willInsert() const
{
    std::int64_t sum = 0;
    for (const ComparisonTable& t : selectedTables())
        sum += t.missing;
    return sum;
}

std::int64_t ReconcileSheetModel::willUpdate() const
{
    std::int64_t sum = 0;
    for (const ComparisonTable& t : selectedTables())
        sum += t.differing;
    return sum;
}

std::int64_t ReconcileSheetModel::willDelete() const
{
    // Selected tables can have extra rows while deletes are off, so the sum below would announce
    // deletions that are not going to happen.
    if (!allowDeletes_)
        return 0;
    std::int64_t sum = 0;
    for (const ComparisonTable& t : selectedTables())
        sum += t.extra;
    return sum;
}

// Counts every table of the comparison, whatever its state and whether it is selected, so the
// figure does not move with the form. willDelete() gives the number for the current choices.
std::int64_t ReconcileSheetModel::extraRows() const
{
    std::int64_t sum = 0;
    if (comparison_ && comparison_->tables)
        for (const ComparisonTable& t : *comparison_->tables)
            sum += t.extra;
    return sum;
}

// The name has to match exactly, including case; only blanks around it are forgiven. Without
// deletes nothing needs to be typed.
bool ReconcileSheetModel::confirmed() const { return !allowDeletes_ || trimmedOfBlanks(typed_) == targetDatabase(); }

// The typed name is asked for only when the target is changed directly, not when a script is
// written.
bool ReconcileSheetModel::ready() const
{
    if (selectedTables().empty())
        return false;
    return writingScript_ ? !scriptPath_.isEmpty() : confirmed();
}

// An empty table list is what a sheet without narrowing sends. A narrowed selection that has come
// out empty would look the same, so ready() must hold before this is used, as start() makes sure.
ReconcileRequest ReconcileSheetModel::request() const
{
    ReconcileRequest r;
    r.allowDeletes = allowDeletes_;
    // Only tables the sheet lists and counts are named: a tick on a table that stopped being a candidate
    // never travels.
    if (narrowing_ && !chosen_.isEmpty())
        for (const ComparisonTable& t : selectedTables())
            r.tables.push_back(t.sourceTable);
    if (writingScript_ && scriptPath_.isLocalFile())
        r.scriptPath = scriptPath_.toLocalFile().toStdString();
    return r;
}

// Inserts and updates are given as one sum, so 3 missing and 2 differing rows count as 5 rows
// written; deletions are passed separately.
QString ReconcileSheetModel::presenceReason() const
{
    return comparetext::presenceReason(willInsert() + willUpdate(), allowDeletes_, willDelete(),
                                       static_cast<qsizetype>(selectedTables().size()), targetDatabase());
}

void ReconcileSheetModel::start()
{
    if (busy_ || !ready() || !comparison_)
        return;
    // Everything sent is taken now, at the press; the form stays disabled until the engine answers.
    const ReconcileRequest taken = request();
    const QString reason = presenceReason();
    // Set before the confirmation is asked for, so the form cannot change, nor a second press
    // start, while the question is open. From here on each way out has to clear it again.
    setBusy(true);
    if (writingScript_) {
        send(taken);
        return;
    }
    if (!check_) {
        setRefusal(comparetext::noOwnerCheck());
        setBusy(false);
        return;
    }
    // The answer may come after the sheet has been closed, so the callback holds it weakly.
    QPointer<ReconcileSheetModel> self(this);
    check_->confirm(reason, [self, taken](PresenceOutcome outcome) {
        if (!self)
            return;
        switch (outcome.kind) {
        case PresenceOutcome::Kind::confirmed:
            // Returns without clearing busy, because send() keeps the form disabled until the
            // engine has answered. The other two outcomes end the attempt below.
            self->send(taken);
            return;
        case PresenceOutcome::Kind::cancelled:
            self->setRefusal(comparetext::notConfirmed());
            break;
        case PresenceOutcome::Kind::unavailable:
            self->setRefusal(comparetext::identityUnavailable(outcome.message));
            break;
        }
        self->setBusy(false);
    });
}

// Dereferences comparison_, which start() has checked before the request gets this far. If the
// model is gone, nothing is sent and the form is released.
void ReconcileSheetModel::send(const ReconcileRequest& request)
{
    if (!comparisons_) {
        setBusy(false);
        return;
    }
    QPointer<ReconcileSheetModel> self(this);
    QPointer<CompareModel> comparisons = comparisons_;
    comparisons_->apply(*comparison_, request.allowDeletes, request.tables, request.scriptPath,
                        [self, comparisons](std::optional<QString> runID) {
                            if (!self)
                                return;
                            // apply() stores the error of a failed request before it calls back,
                            // so errorText() already describes this failure.
                            if (!runID)
                                self->setRefusal(comparisons ? comparisons->errorText() : QString());
                            self->setBusy(false);
                            // Emitted last: busy is already off when handlers run, and nothing of
                            // the sheet is touched afterwards if a handler closes it.
                            if (runID)
                                emit self->started(*runID);
                        });
}

QString ReconcileSheetModel::targetDatabase() const { return comparison_ ? QString::fromStdString(comparison_->targetDatabase) : QString(); }

QString ReconcileSheetModel::title() const
{
    return comparetext::sheetTitle(writingScript_, targetDatabase());
}

QString ReconcileSheetModel::subtitle() const
{
    return comparetext::sheetSubtitle(writingScript_,
                                      comparison_ ? QString::fromStdString(comparison_->sourceDatabase) : QString());
}

QString ReconcileSheetModel::scriptPathText() const
{
    return scriptPath_.isEmpty() ? QString() : scriptPath_.toLocalFile();
}

QString ReconcileSheetModel::scriptNote() const
{
    return comparetext::scriptNote(targetDatabase());
}

QString ReconcileSheetModel::blastTitle() const
{
    return comparetext::blastTitle(writingScript_);
}

QString ReconcileSheetModel::blastSubtitle() const
{
    return comparetext::blastSubtitle(writingScript_, targetDatabase());
}

QVariantList ReconcileSheetModel::metrics() const
{
    return comparetext::sheetMetrics(static_cast<qsizetype>(selectedTables().size()), willInsert(), willUpdate(),
                                     willDelete());
}

QString ReconcileSheetModel::excludedNote() const
{
    return comparison_ ? comparetext::excludedNote(*comparison_) : QString();
}

QString ReconcileSheetModel::effect() const
{
    return comparetext::effect(willUpdate(), allowDeletes_, willDelete());
}

QString ReconcileSheetModel::beforeSQL() const
{
    // Trimmed, so a hook made only of whitespace counts as none and hooksShown() does not open the
    // section for it.
    return comparison_ && comparison_->beforeSQL ? QString::fromStdString(*comparison_->beforeSQL).trimmed() : QString();
}

QString ReconcileSheetModel::afterSQL() const
{
    return comparison_ && comparison_->afterSQL ? QString::fromStdString(*comparison_->afterSQL).trimmed() : QString();
}

bool ReconcileSheetModel::hooksShown() const { return !beforeSQL().isEmpty() || !afterSQL().isEmpty(); }

QString ReconcileSheetModel::hooksSubtitle() const
{
    return comparetext::hooksSubtitle(writingScript_, targetDatabase());
}

// Counts over all tables of the comparison, as extraRows() does, so the two numbers belong
// together: extra rows of 4, 0 and 2 give 6 rows in 2 tables.
QString ReconcileSheetModel::extrasSubtitle() const
{
    std::int64_t tables = 0;
    if (comparison_ && comparison_->tables)
        tables = std::count_if(comparison_->tables->begin(), comparison_->tables->end(),
                               [](const ComparisonTable& t) { return t.extra >= 1; });
    return comparetext::extrasSubtitle(extraRows(), tables);
}

QString ReconcileSheetModel::everythingSubtitle() const
{
    return comparetext::everythingSubtitle(static_cast<qsizetype>(candidates().size()));
}

// Lists all candidates, not just the selected ones, so that an unticked table can still be ticked.
// The remove column shows a dash while deletes are off, since a number there would suggest rows
// about to go.
QVariantList ReconcileSheetModel::candidatesValue() const
{
    QVariantList out;
    for (const ComparisonTable& t : candidates())
        out << QVariantMap{{QStringLiteral("table"), QString::fromStdString(t.sourceTable)},
                           {QStringLiteral("insert"), decimal(t.missing)},
                           {QStringLiteral("update"), decimal(t.differing)},
                           {QStringLiteral("remove"), allowDeletes_ ? decimal(t.extra) : QStringLiteral("\u2014")},
                           {QStringLiteral("ticked"), chosen_.contains(QString::fromStdString(t.sourceTable))}};
    return out;
}

QString ReconcileSheetModel::freshness() const
{
    return comparetext::freshness(comparison_ ? comparison_->completedAt : std::nullopt, now_());
}

QString ReconcileSheetModel::footerNote() const
{
    return comparetext::footerNote(writingScript_, allowDeletes_, selectedTables().empty());
}

// Writing a script leaves the target alone, so the note warns only when deletes would be carried
// out directly.
bool ReconcileSheetModel::footerNoteWarns() const { return !writingScript_ && allowDeletes_; }

QString ReconcileSheetModel::suggestedFilename() const
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now_().time_since_epoch());
    // Converted to local time, so the name shows the user's own clock: database "shop/eu" at 14:05
    // gives a name that starts with "shop_eu-" and ends in "-1405.sql".
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(sinceEpoch.count());
    QString name = targetDatabase() + u'-' + local.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QStringLiteral(".sql");
    // A database name with a slash must not lead the file elsewhere.
    name.replace(u'/', u'_');
    return name;
}

QUrl ReconcileSheetModel::suggestedLocation() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may name a documents folder that does not exist, so its presence is checked too
    // before falling back to the home folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(suggestedFilename()));
}

} // namespace pindrel
