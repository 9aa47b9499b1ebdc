#include "features/comparisons/reconcile/ReconcileSheetModel.h"

#include "features/comparisons/model/CompareModel.h"
#include "design/format/RelativeTime.h"
#include "features/comparisons/text/CompareText.h"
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
    const auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QVariantMap reconcileMetric(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

} // namespace

ReconcileSheetModel::ReconcileSheetModel(QObject* parent) : QObject(parent) {}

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

void ReconcileSheetModel::setAllowDeletes(bool on)
{
    if (busy_)
        return;
    allowDeletes_ = on;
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
    if (!allowDeletes_)
        return 0;
    std::int64_t sum = 0;
    for (const ComparisonTable& t : selectedTables())
        sum += t.extra;
    return sum;
}

std::int64_t ReconcileSheetModel::extraRows() const
{
    std::int64_t sum = 0;
    if (comparison_ && comparison_->tables)
        for (const ComparisonTable& t : *comparison_->tables)
            sum += t.extra;
    return sum;
}

bool ReconcileSheetModel::confirmed() const { return !allowDeletes_ || trimmedOfBlanks(typed_) == targetDatabase(); }

bool ReconcileSheetModel::ready() const
{
    if (selectedTables().empty())
        return false;
    return writingScript_ ? !scriptPath_.isEmpty() : confirmed();
}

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

QString ReconcileSheetModel::presenceReason() const
{
    const QString write = QStringLiteral("write ") + decimal(willInsert() + willUpdate());
    const QString across = QStringLiteral(" across ") + QString::number(static_cast<std::int64_t>(selectedTables().size()))
        + QStringLiteral(" table(s)");
    if (!allowDeletes_)
        return write + QStringLiteral(" row(s) into ") + targetDatabase() + across;
    return write + QStringLiteral(" row(s) into and remove ") + decimal(willDelete()) + QStringLiteral(" row(s) from ")
        + targetDatabase() + across;
}

void ReconcileSheetModel::start()
{
    if (busy_ || !ready() || !comparison_)
        return;
    // Everything sent is taken now, at the press; the form stays disabled until the engine answers.
    const ReconcileRequest taken = request();
    const QString reason = presenceReason();
    setBusy(true);
    if (writingScript_) {
        send(taken);
        return;
    }
    if (!check_) {
        setRefusal(QStringLiteral("This computer could not confirm your identity, so the reconciliation was not "
                                  "started. This computer cannot confirm your identity."));
        setBusy(false);
        return;
    }
    QPointer<ReconcileSheetModel> self(this);
    check_->confirm(reason, [self, taken](PresenceOutcome outcome) {
        if (!self)
            return;
        switch (outcome.kind) {
        case PresenceOutcome::Kind::confirmed:
            self->send(taken);
            return;
        case PresenceOutcome::Kind::cancelled:
            self->setRefusal(QStringLiteral("Not confirmed, so nothing was written."));
            break;
        case PresenceOutcome::Kind::unavailable:
            self->setRefusal(QStringLiteral("This computer could not confirm your identity, so the reconciliation "
                                            "was not started. ")
                             + outcome.message);
            break;
        }
        self->setBusy(false);
    });
}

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
                            if (!runID)
                                self->setRefusal(comparisons ? comparisons->errorText() : QString());
                            self->setBusy(false);
                            if (runID)
                                emit self->started(*runID);
                        });
}

QString ReconcileSheetModel::targetDatabase() const { return comparison_ ? QString::fromStdString(comparison_->targetDatabase) : QString(); }

QString ReconcileSheetModel::title() const
{
    return (writingScript_ ? QStringLiteral("Save a script for ") : QStringLiteral("Reconcile ")) + targetDatabase();
}

QString ReconcileSheetModel::subtitle() const
{
    if (writingScript_)
        return QStringLiteral("Writes the statements to a file. Neither database is changed.");
    return QStringLiteral("Writes to the target so it holds what ")
        + (comparison_ ? QString::fromStdString(comparison_->sourceDatabase) : QString()) + QStringLiteral(" holds.");
}

QString ReconcileSheetModel::scriptPathText() const
{
    return scriptPath_.isEmpty() ? QString() : scriptPath_.toLocalFile();
}

QString ReconcileSheetModel::scriptNote() const
{
    return QStringLiteral("The file changes nothing by itself. Whatever is in it will change ") + targetDatabase()
        + QStringLiteral(" when somebody runs it.");
}

QString ReconcileSheetModel::blastTitle() const
{
    return writingScript_ ? QStringLiteral("What the script will contain") : QStringLiteral("What this would write");
}

QString ReconcileSheetModel::blastSubtitle() const
{
    if (writingScript_)
        return QStringLiteral("Statements for ") + targetDatabase() + QStringLiteral(", written to a file and not run.");
    return QStringLiteral("Into ") + targetDatabase() + QStringLiteral(". Nothing is read from it that is not put back.");
}

QVariantList ReconcileSheetModel::metrics() const
{
    return {reconcileMetric(QString::number(static_cast<std::int64_t>(selectedTables().size())), QStringLiteral("Tables")),
            reconcileMetric(decimal(willInsert()), QStringLiteral("Rows inserted")),
            reconcileMetric(decimal(willUpdate()), QStringLiteral("Rows overwritten")),
            reconcileMetric(decimal(willDelete()), QStringLiteral("Rows removed"))};
}

QString ReconcileSheetModel::excludedNote() const
{
    if (!comparison_ || !comparison_->excluded || *comparison_->excluded < 1)
        return {};
    return decimal(*comparison_->excluded)
        + QStringLiteral(" row(s) you excluded are not counted above and will be left exactly as they are.");
}

QString ReconcileSheetModel::effect() const
{
    QString text;
    if (willUpdate() >= 1)
        text = decimal(willUpdate()) + QStringLiteral(" row(s) in the target will be overwritten with the source's version. ");
    if (allowDeletes_)
        return text + decimal(willDelete())
            + QStringLiteral(" row(s) that exist only in the target will be removed. Deleting cannot be undone without a backup.");
    return text
        + QStringLiteral("Nothing will be deleted: rows the target holds and the source does not are left exactly as they are.");
}

QString ReconcileSheetModel::beforeSQL() const
{
    return comparison_ && comparison_->beforeSQL ? QString::fromStdString(*comparison_->beforeSQL).trimmed() : QString();
}

QString ReconcileSheetModel::afterSQL() const
{
    return comparison_ && comparison_->afterSQL ? QString::fromStdString(*comparison_->afterSQL).trimmed() : QString();
}

bool ReconcileSheetModel::hooksShown() const { return !beforeSQL().isEmpty() || !afterSQL().isEmpty(); }

QString ReconcileSheetModel::hooksSubtitle() const
{
    if (writingScript_)
        return QStringLiteral("These go into the file as well, marked as the plan's.");
    return QStringLiteral("On ") + targetDatabase() + QStringLiteral(", on the same connection as the writes.");
}

QString ReconcileSheetModel::extrasSubtitle() const
{
    std::int64_t tables = 0;
    if (comparison_ && comparison_->tables)
        tables = std::count_if(comparison_->tables->begin(), comparison_->tables->end(),
                               [](const ComparisonTable& t) { return t.extra >= 1; });
    return decimal(extraRows()) + QStringLiteral(" of them, across ") + QString::number(tables) + QStringLiteral(" table(s).");
}

QString ReconcileSheetModel::everythingSubtitle() const
{
    return QString::number(static_cast<std::int64_t>(candidates().size())) + QStringLiteral(" table(s)");
}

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
    QString text = QStringLiteral("These are the figures from the comparison");
    if (comparison_ && comparison_->completedAt)
        text += QStringLiteral(" that finished ") + relativeTime(*comparison_->completedAt, now_(), RelativeStyle::full);
    return text
        + QStringLiteral(". The reconciliation reads both databases again and decides afresh, so what it writes may "
                         "differ if either side has changed since. The run will report what it actually did.");
}

QString ReconcileSheetModel::footerNote() const
{
    if (writingScript_)
        return QStringLiteral("Nothing is written to a database");
    if (allowDeletes_)
        return QStringLiteral("Destructive; the approval is recorded with the run");
    if (selectedTables().empty())
        return QStringLiteral("Nothing selected has anything to reconcile");
    return {};
}

bool ReconcileSheetModel::footerNoteWarns() const { return !writingScript_ && allowDeletes_; }

QString ReconcileSheetModel::suggestedFilename() const
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now_().time_since_epoch());
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(sinceEpoch.count());
    QString name = targetDatabase() + u'-' + local.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QStringLiteral(".sql");
    // A database name with a slash must not lead the file elsewhere.
    name.replace(u'/', u'_');
    return name;
}

QUrl ReconcileSheetModel::suggestedLocation() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(suggestedFilename()));
}

} // namespace pindrel
