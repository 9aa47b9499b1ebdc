/*
 * Holds one schema comparison between a source and a target, and derives what the views show from
 * it. compare() fetches a report into `report_`; filtered() narrows it by search and the hide
 * switch for rows(), and selected() finds the table for the detail. The setters only store a value
 * and notify, so a new request or socket path has no effect on the report until start() or
 * refresh() runs. Script downloads run apart from this: download() keeps the text under its label
 * until saveScript() or discardScript() removes it.
 */
#include "features/plans/ddl/DDLModel.h"

#include "client/ddl/DDLRoutes.h"
#include "features/plans/ddl/DDLRules.h"
#include "features/plans/files/ScriptFile.h"
#include "features/plans/text/DDLText.h"
#include "records/connections/EngineFamily.h"

#include <algorithm>

namespace pindrel {
namespace {

// A string_view need not end in a null character, so the length is passed along.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

QVariantList lines(const std::vector<DDLLine>& list)
{
    QVariantList out;
    // Lines are numbered from 1, separately for each list, so the two sides count on their own.
    int number = 0;
    for (const DDLLine& line : list)
        out << QVariantMap{{QStringLiteral("number"), ++number},
                           {QStringLiteral("text"), QString::fromStdString(line.text)},
                           {QStringLiteral("differs"), line.differs}};
    return out;
}

QVariantMap side(const QString& title, DatabaseEngine engine)
{
    // The symbol comes from the engine's family and the name from the engine itself, so engines of
    // one family share a symbol. `pindrel::` is needed because the parameter `title` hides the
    // function.
    return {{QStringLiteral("title"), title},
            {QStringLiteral("symbol"), text(symbol(family(engine)))},
            {QStringLiteral("engine"), text(pindrel::title(engine))}};
}

} // namespace

// Without a client given, one is made with no explicit socket path and the same timeout that
// setSocketPath() uses.
DDLModel::DDLModel(QObject* parent) : DDLModel(DaemonClient(std::nullopt, kTimeout), parent) {}

DDLModel::DDLModel(DaemonClient client, QObject* parent) : QObject(parent), client_(std::move(client)) {}

void DDLModel::setSocketPath(const QString& path)
{
    if (path.toStdString() == client_.socketPath())
        return;
    // Jobs already running hold their own copy of the client and finish on the old path; only
    // later calls use this one.
    client_ = DaemonClient(path.toStdString(), kTimeout);
    shown_.notify();
}

void DDLModel::setRequest(const DDLRequest& request)
{
    if (request == request_)
        return;
    request_ = request;
    shown_.notify();
}

void DDLModel::setSearch(const QString& search)
{
    // An unchanged value returns early here and in the other setters, so a binding that writes the
    // same value back causes no further notification.
    if (search == search_)
        return;
    search_ = search;
    shown_.notify();
}

void DDLModel::setHideIdentical(bool hide)
{
    if (hide == hideIdentical_)
        return;
    hideIdentical_ = hide;
    shown_.notify();
}

void DDLModel::setSelectedTable(std::optional<QString> table)
{
    if (table == selectedTable_)
        return;
    selectedTable_ = std::move(table);
    shown_.notify();
}

void DDLModel::setSelectedTableValue(const QString& table)
{
    // An empty string stands for no selection.
    setSelectedTable(table.isEmpty() ? std::nullopt : std::optional<QString>(table));
}

std::vector<const DDLComparison*> DDLModel::filtered() const
{
    // Null is passed before the first report. The pointers returned are into `report_` and must
    // not be kept past the next successful comparison.
    return filteredTables(report_ ? &*report_ : nullptr, search_, hideIdentical_);
}

const DDLComparison* DDLModel::selected() const
{
    // The search and the hide switch are not passed here, so the selected table can still be shown
    // when the filters leave it out of the rows.
    return pindrel::selectedTable(report_ ? &*report_ : nullptr, selectedTable_);
}

void DDLModel::fail(const std::exception_ptr& error)
{
    // Only stores the text; the callers notify.
    error_ = QString::fromStdString(errorDescription(error));
}

void DDLModel::compare(const std::string& sourceConnectionID, const std::string& sourceDatabase,
                       const std::string& targetConnectionID, const std::string& targetDatabase)
{
    // Starts from a copy so that the fields not given here keep their values. `request_` itself is
    // not changed, so a later refresh() compares the stored ends, not these.
    DDLRequest ends = request_;
    ends.sourceConnectionID = sourceConnectionID;
    ends.sourceDatabase = sourceDatabase;
    ends.targetConnectionID = targetConnectionID;
    ends.targetDatabase = targetDatabase;
    compare(ends, false);
}

void DDLModel::compare(const DDLRequest& ends, bool keepSelection)
{
    const std::string sourceConnectionID = ends.sourceConnectionID;
    const std::string sourceDatabase = ends.sourceDatabase;
    const std::string targetConnectionID = ends.targetConnectionID;
    const std::string targetDatabase = ends.targetDatabase;
    // Set and announced before the job starts, so views can show the wait at once.
    loading_ = true;
    shown_.notify();
    const DaemonClient client = client_;
    jobs_.run(
        [client, sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase](std::stop_token stop) {
            return compareDDL(client, sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase, stop);
        },
        [this, keepSelection](Outcome<DDLReport> outcome) {
            if (outcome.ok()) {
                // The report has to be stored first, because filtered() reads it.
                report_ = std::move(outcome.value());
                const auto listed = filtered();
                // With nothing selected no table matches, since an empty optional never equals a
                // string.
                const bool stillListed = std::any_of(listed.begin(), listed.end(), [&](const DDLComparison* t) {
                    return selectedTable_ == QString::fromStdString(t->table);
                });
                // The selection survives only if the caller asked for it and the table is still
                // listed under the present filters. After a refresh "orders" stays selected if
                // listed; otherwise the first listed table is taken, or none when the list is
                // empty.
                if (!keepSelection || !stillListed)
                    selectedTable_ = listed.empty() ? std::nullopt
                                                    : std::optional<QString>(QString::fromStdString(listed.front()->table));
            } else {
                // The earlier report and selection stay in place beside the error.
                fail(outcome.error());
            }
            // The state is complete and announced before compareFinished(), so its listeners can
            // read the new rows.
            loading_ = false;
            shown_.notify();
            emit compareFinished();
        });
}

void DDLModel::start()
{
    compare(request_, false);
}

void DDLModel::refresh()
{
    compare(request_, true);
}

QString DDLModel::noneShownText() const
{
    // True only when hiding identical tables is by itself the reason for an empty list: there are
    // tables, no search is set, and still nothing is left. With any search text the other wording
    // is used.
    const bool allHidden = report_ && !report_->tables.empty() && hideIdentical_ && search_.isEmpty()
        && filtered().empty();
    return plantext::noneShownText(allHidden);
}

void DDLModel::download(const QString& connectionID, const QString& database, const QString& label)
{
    const DaemonClient client = client_;
    const std::string connection = connectionID.toStdString();
    const std::string name = database.toStdString();
    jobs_.run([client, connection, name](std::stop_token stop) { return ddlScript(client, connection, name, stop); },
              [this, label, name](Outcome<std::string> outcome) {
                  // Leaves before `scripts_` is touched, so a script kept earlier under this label
                  // remains.
                  if (!outcome.ok()) {
                      fail(outcome.error());
                      shown_.notify();
                      emit downloadFailed(label);
                      return;
                  }
                  // Stored before the signal, so a slot that calls saveScript() straight away
                  // finds it. A second download under the same label replaces the first.
                  scripts_[label] = std::move(outcome.value());
                  emit scriptReady(label, ddlScriptFileName(name, label));
              });
}

bool DDLModel::saveScript(const QString& label, const QUrl& location)
{
    const auto found = scripts_.find(label);
    // Nothing waits under this label; false is returned without setting an error.
    if (found == scripts_.end())
        return false;
    // The text is moved out before the entry is erased, since erasing invalidates `found`. The
    // entry is gone whatever the write brings, so another attempt needs a new download.
    const std::string script = std::move(found->second);
    scripts_.erase(found);
    if (const auto failure = writeScriptFile(location, script)) {
        error_ = *failure;
        shown_.notify();
        return false;
    }
    return true;
}

void DDLModel::discardScript(const QString& label)
{
    // Does nothing when the label has no script.
    scripts_.erase(label);
}

QString DDLModel::subtitle() const
{
    return plantext::ddlSubtitle(request_);
}

QString DDLModel::dialectNoteValue() const
{
    return plantext::dialectNote(request_).value_or(QString());
}

QVariantMap DDLModel::summary() const
{
    // Before the first report a default summary stands in, so the four keys are there from the
    // start.
    const DDLSummary s = report_ ? report_->summary : DDLSummary{};
    return {{QStringLiteral("identical"), QVariant::fromValue(s.identical)},
            {QStringLiteral("different"), QVariant::fromValue(s.different)},
            {QStringLiteral("sourceOnly"), QVariant::fromValue(s.sourceOnly)},
            {QStringLiteral("targetOnly"), QVariant::fromValue(s.targetOnly)}};
}

QString DDLModel::cosmeticText() const
{
    return report_ ? plantext::cosmeticText(report_->summary.cosmetic) : QString();
}

QVariantList DDLModel::rows() const
{
    QVariantList out;
    // Built anew on each call, so the rows follow the search, the hide switch and the selection
    // without a copy to keep up to date.
    for (const DDLComparison* table : filtered()) {
        const plantext::DDLPill pill = plantext::statusPill(*table);
        const QString name = QString::fromStdString(table->table);
        out << QVariantMap{{QStringLiteral("table"), name},
                           {QStringLiteral("pill"), pill.title},
                           {QStringLiteral("role"), pill.role},
                           {QStringLiteral("selected"), selectedTable_ == name}};
    }
    return out;
}

QVariantMap DDLModel::selectedValue() const
{
    const DDLComparison* table = selected();
    // An empty map tells the view that there is no table to show.
    if (!table)
        return {};
    const plantext::DDLPill pill = plantext::statusPill(*table);
    return {{QStringLiteral("table"), QString::fromStdString(table->table)},
            {QStringLiteral("pill"), pill.title},
            {QStringLiteral("role"), pill.role},
            {QStringLiteral("sourceLines"), lines(table->sourceLines)},
            {QStringLiteral("targetLines"), lines(table->targetLines)}};
}

QVariantMap DDLModel::sourceSide() const
{
    // The engine is read from the stored request, not the report, so the side can be shown before
    // any comparison has ended.
    return side(plantext::sideTitle(true), request_.sourceEngine);
}

QVariantMap DDLModel::targetSide() const
{
    return side(plantext::sideTitle(false), request_.targetEngine);
}

} // namespace pindrel
