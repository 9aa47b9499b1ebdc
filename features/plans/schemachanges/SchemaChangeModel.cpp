/*
 * Turns a pair of database ends into a plan of schema changes, applies that plan, and derives
 * display values from the two stored results. plan() fills report_ through a job; apply() copies
 * that report, asks the owner check if anything in it is destructive, and hands the copy to
 * send(), whose job fills applyReport_. The getters compute from these two optionals on each read
 * and keep no cache. So state has to be changed first and notify() called after, because it emits
 * the signals that make bindings read the getters again.
 */
#include "features/plans/schemachanges/SchemaChangeModel.h"

#include "client/schemachanges/SchemaChangeRoutes.h"
#include "design/theme/StatusRole.h"
#include "features/plans/files/ScriptFile.h"
#include "features/plans/text/SchemaChangeText.h"
#include "records/schemachanges/SchemaChangeScript.h"

namespace pindrel {

// Starts without an owner check: until one is set, apply() refuses a plan with destructive changes
// but still sends one without them.
SchemaChangeModel::SchemaChangeModel(QObject* parent)
    : SchemaChangeModel(DaemonClient(std::nullopt, kTimeout), nullptr, parent)
{
}

// The check is borrowed, not owned; nothing here deletes it.
SchemaChangeModel::SchemaChangeModel(DaemonClient client, OwnerCheck* check, QObject* parent)
    : QObject(parent), client_(std::move(client)), check_(check)
{
}

// Replaces the client for later calls only. A running job holds its own copy and finishes on the
// old socket, and the stored reports are kept.
void SchemaChangeModel::setSocketPath(const QString& path)
{
    if (path.toStdString() == client_.socketPath())
        return;
    client_ = DaemonClient(path.toStdString(), kTimeout);
    emit socketPathChanged();
}

// Both pointers name the same object: checkObject_ is what the property reads back, check_ is what
// apply() calls.
void SchemaChangeModel::setOwnerCheckObject(PresenceCheck* check)
{
    checkObject_ = check;
    check_ = check;
    emit ownerCheckChanged();
}

// Only stores the ends; replan() is what uses them. plan() called with other ends does not update
// this value, so a later replan() returns to the ends stored here.
void SchemaChangeModel::setRequestValue(const QVariantMap& value)
{
    const DDLRequest request = DDLRequest::fromVariant(value);
    if (request == request_)
        return;
    request_ = request;
    emit requestChanged();
}

// Does not plan again: the current report keeps its old direction until the next plan lands.
void SchemaChangeModel::setDirection(ChangeDirection direction)
{
    if (direction_ == direction)
        return;
    direction_ = direction;
    emit directionChanged();
}

// Any index but 1 means source to target, so 0 and 2 give the same direction.
void SchemaChangeModel::setDirectionIndex(int index)
{
    setDirection(index == 1 ? ChangeDirection::targetToSource : ChangeDirection::sourceToTarget);
}

// The matched sentence reads this flag as well as the report, hence the second signal. The report
// itself stays as it was planned.
void SchemaChangeModel::setIncludeDrops(bool include)
{
    if (includeDrops_ == include)
        return;
    includeDrops_ = include;
    emit includeDropsChanged();
    emit matchedSentenceChanged();
}

// The groups are bits, so one call can report several changes. A successful plan passes 1 | 4 | 8
// = 13, which emits the loading, error, report and matched sentence signals, then contentChanged
// and showsDownloadChanged once each. A property that reads a new group's state needs its signal
// added here.
void SchemaChangeModel::notify(unsigned groups)
{
    if (groups & loadingGroup)
        emit loadingChanged();
    if (groups & applyingGroup)
        emit applyingChanged();
    if (groups & errorGroup)
        emit errorChanged();
    if (groups & reportGroup) {
        emit reportChanged();
        emit matchedSentenceChanged();
    }
    if (groups & applyReportGroup)
        emit applyReportChanged();
    if (groups & (loadingGroup | reportGroup | applyReportGroup))
        emit contentChanged();
    if (groups & (reportGroup | applyReportGroup))
        emit showsDownloadChanged();
}

// Stores the text only; the caller still has to notify errorGroup.
void SchemaChangeModel::fail(const std::exception_ptr& error)
{
    error_ = QString::fromStdString(errorDescription(error));
}

void SchemaChangeModel::plan(const DDLRequest& request)
{
    // The old apply result is dropped at once because content() ranks it above loading and would
    // keep showing "applied". The old report and error stay until the job ends.
    loading_ = true;
    const bool hadApplyReport = applyReport_.has_value();
    applyReport_.reset();
    notify(loadingGroup | (hadApplyReport ? applyReportGroup : 0u));
    // The job gets copies, so changing the socket, direction or removals while it runs affects
    // only the next plan.
    const DaemonClient client = client_;
    const ChangeDirection direction = direction_;
    const bool drops = includeDrops_;
    jobs_.run(
        [client, request, direction, drops](std::stop_token stop) {
            return planSchemaChanges(client, request.sourceConnectionID, request.sourceDatabase,
                                     request.targetConnectionID, request.targetDatabase, direction, drops, stop);
        },
        [this](Outcome<SchemaChangeReport> outcome) {
            // On failure report_ is left alone, so an earlier plan remains on show beside the
            // error, and reportGroup is left out because nothing in it moved.
            const bool ok = outcome.ok();
            if (ok) {
                report_ = std::move(outcome.value());
                error_.reset();
            } else {
                fail(outcome.error());
            }
            loading_ = false;
            notify(loadingGroup | errorGroup | (ok ? reportGroup : 0u));
            // Emitted last, so a handler already sees loading as false and the new report or
            // error.
            emit planFinished();
        });
}

void SchemaChangeModel::replan()
{
    plan(request_);
}

// Each path ends in applyFinished, either here or through send(), except when the model is gone
// before the owner answers.
void SchemaChangeModel::apply()
{
    // Everything below works on this copy: a plan that lands while the owner is asked changes nothing sent.
    if (!report_ || report_->plan.changes.empty()) {
        emit applyFinished();
        return;
    }
    const SchemaChangeReport report = *report_;
    // With nothing destructive the owner is not asked, and no statement is marked authorised.
    if (report.plan.destructiveChanges().empty()) {
        send(report, false);
        return;
    }
    // Without a check the whole plan is refused, its additive changes included; nothing is sent.
    if (!check_) {
        error_ = plantext::noOwnerCheck();
        notify(errorGroup);
        emit applyFinished();
        return;
    }
    // The answer may come after the model is destroyed; the QPointer is then null and the callback
    // does nothing.
    QPointer<SchemaChangeModel> self(this);
    check_->confirm(plantext::destructiveReason(report), [self, report](PresenceOutcome outcome) {
        if (!self)
            return;
        switch (outcome.kind) {
        // Returns instead of breaking, because send() emits applyFinished when its job ends;
        // falling through would announce the end too early.
        case PresenceOutcome::Kind::confirmed:
            self->send(report, true);
            return;
        case PresenceOutcome::Kind::cancelled:
            self->error_ = plantext::notConfirmed();
            break;
        case PresenceOutcome::Kind::unavailable:
            self->error_ = plantext::identityUnavailable(outcome.message);
            break;
        }
        self->notify(errorGroup);
        emit self->applyFinished();
    });
}

void SchemaChangeModel::send(const SchemaChangeReport& report, bool confirmed)
{
    applying_ = true;
    notify(applyingGroup);
    std::vector<ApplyStatement> statements;
    statements.reserve(report.plan.changes.size());
    // Confirmation marks only the destructive statements. For a confirmed plan of one additive and
    // one destructive change the flags are false and true; order follows the plan.
    for (const SchemaChange& change : report.plan.changes)
        statements.push_back(ApplyStatement{change.sql, change.impact, change.table, confirmed && change.isDestructive()});
    const DaemonClient client = client_;
    // The destination comes from the report, not from request_ or direction_, which may have
    // changed since it was planned.
    const std::string connection = report.destinationConnectionID;
    const std::string database = report.destinationDatabase;
    // The apply is not stopped when the sheet closes: the statements run to their end.
    jobs_.run(
        [client, connection, database, statements](std::stop_token) {
            return applySchemaChanges(client, connection, database, statements);
        },
        [this](Outcome<ApplyReport> outcome) {
            // Success here means a report came back. Single statements in it can still carry an
            // error, which results() shows row by row.
            const bool ok = outcome.ok();
            if (ok) {
                applyReport_ = std::move(outcome.value());
                error_.reset();
            } else {
                fail(outcome.error());
            }
            applying_ = false;
            notify(applyingGroup | errorGroup | (ok ? applyReportGroup : 0u));
            emit applyFinished();
        });
}

QString SchemaChangeModel::scriptText() const
{
    return report_ ? QString::fromStdString(schemaChangeScript(*report_)) : QString();
}

// Returns false without setting an error when there is no report. A successful write leaves any
// earlier error in place.
bool SchemaChangeModel::writeScript(const QUrl& location)
{
    if (!report_)
        return false;
    if (const auto failure = writeScriptFile(location, schemaChangeScript(*report_))) {
        error_ = *failure;
        notify(errorGroup);
        return false;
    }
    return true;
}

// The order of the tests is the rule: a replan over an existing report reads "loading", and an
// apply report outranks everything until plan() clears it.
QString SchemaChangeModel::content() const
{
    if (applyReport_)
        return QStringLiteral("applied");
    if (loading_)
        return QStringLiteral("loading");
    if (!report_)
        return QStringLiteral("empty");
    if (report_->plan.changes.empty())
        return QStringLiteral("matched");
    return QStringLiteral("plan");
}

bool SchemaChangeModel::showsDownload() const
{
    return report_ && !report_->plan.changes.empty() && !applyReport_;
}

QString SchemaChangeModel::subtitle() const
{
    return plantext::schemaChangeSubtitle(report_);
}

// Without a report the three keys are still present, from a default Counts.
QVariantMap SchemaChangeModel::counts() const
{
    const auto c = report_ ? report_->counts() : SchemaChangeReport::Counts{};
    return {{QStringLiteral("additive"), QVariant::fromValue(c.additive)},
            {QStringLiteral("rewrite"), QVariant::fromValue(c.rewrite)},
            {QStringLiteral("destructive"), QVariant::fromValue(c.destructive)}};
}

QStringList SchemaChangeModel::notes() const
{
    QStringList out;
    if (report_)
        for (const std::string& note : report_->plan.notes)
            out << QString::fromStdString(note);
    return out;
}

QVariantList SchemaChangeModel::changes() const
{
    QVariantList out;
    if (!report_)
        return out;
    for (const SchemaChange& change : report_->plan.changes) {
        // Any impact other than additive or rewrite falls to danger.
        const StatusRole role = change.impact == ChangeImpact::additive ? StatusRole::ok
            : change.impact == ChangeImpact::rewrite                    ? StatusRole::warn
                                                                        : StatusRole::danger;
        const std::string_view impact = title(change.impact);
        // The length is passed because a string_view need not end in a null.
        out << QVariantMap{
            {QStringLiteral("impact"), QString::fromUtf8(impact.data(), static_cast<qsizetype>(impact.size()))},
            {QStringLiteral("role"), static_cast<int>(role)},
            {QStringLiteral("table"), QString::fromStdString(change.table)},
            {QStringLiteral("statement"), plantext::oneLine(change.sql)},
            {QStringLiteral("risk"), change.risk ? QString::fromStdString(*change.risk) : QString()},
            {QStringLiteral("destructive"), change.isDestructive()},
            {QStringLiteral("rows"), plantext::rowsText(change.rowsAffected)},
        };
    }
    return out;
}

// Empty both without a report and when applying is permitted, so text appears only for a lack of
// permissions.
QString SchemaChangeModel::permissionsTextValue() const
{
    return report_ && !report_->permissions.canApply ? plantext::permissionsText(report_->permissions) : QString();
}

QString SchemaChangeModel::matchedSentenceValue() const
{
    return report_ ? plantext::matchedSentence(report_->plan, includeDrops_) : QString();
}

int SchemaChangeModel::destructiveCount() const
{
    return report_ ? static_cast<int>(report_->counts().destructive) : 0;
}

QString SchemaChangeModel::applyBarTextValue() const
{
    return plantext::applyBarText(destructiveCount());
}

// Counts all changes, while the apply bar counts destructive ones: three changes with one
// destructive give 3 here and 1 there.
QString SchemaChangeModel::applyLabel() const
{
    return plantext::applyButtonLabel(report_ ? static_cast<std::int64_t>(report_->plan.changes.size()) : 0);
}

QString SchemaChangeModel::confirmTitleValue() const
{
    return plantext::confirmTitle(destructiveCount());
}

QString SchemaChangeModel::confirmMessageValue() const
{
    return report_ ? plantext::confirmMessage(report_->plan) : QString();
}

QString SchemaChangeModel::scriptFileNameValue() const
{
    return report_ ? plantext::scriptFileName(report_->destinationDatabase) : QString();
}

QString SchemaChangeModel::applySummaryValue() const
{
    return applyReport_ ? plantext::applySummary(*applyReport_) : QString();
}

// hasError is separate from the text so that an error with an empty message still counts as one.
QVariantList SchemaChangeModel::results() const
{
    QVariantList out;
    if (!applyReport_)
        return out;
    for (const ApplyResult& result : applyReport_->results) {
        const plantext::ResultPill pill = plantext::resultPill(result);
        out << QVariantMap{
            {QStringLiteral("pill"), pill.title},
            {QStringLiteral("role"), pill.role},
            {QStringLiteral("symbol"), pill.systemImage},
            {QStringLiteral("table"), QString::fromStdString(result.table)},
            {QStringLiteral("statement"), plantext::oneLine(result.sql)},
            {QStringLiteral("error"), result.error ? QString::fromStdString(*result.error) : QString()},
            {QStringLiteral("hasError"), result.error.has_value()},
            {QStringLiteral("time"), plantext::durationText(result)},
        };
    }
    return out;
}

} // namespace pindrel
