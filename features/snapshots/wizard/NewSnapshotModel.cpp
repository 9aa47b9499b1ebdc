#include "features/snapshots/wizard/NewSnapshotModel.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/schema/SchemaRoutes.h"
#include "client/snapshots/AdHocSnapshotRoutes.h"
#include "design/kit/WizardStep.h"
#include "features/runs/format/RunFormat.h"

#include <algorithm>

namespace pindrel {

namespace {

/// Space separators and the tab, at both ends; line breaks stay.
QString trimmedSpaces(const QString& text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

qsizetype tableCount(const AdHocPreflight& p) { return p.tables ? static_cast<qsizetype>(p.tables->size()) : 0; }

} // namespace

QString presenceReason(const AdHocPreflight& p)
{
    if (p.tablesDropped < 1)
        return QStringLiteral("create ") + QString::number(tableCount(p)) + QStringLiteral(" table(s) in ")
            + QString::fromStdString(p.targetDatabase) + QStringLiteral(" on ") + QString::fromStdString(p.targetConnection)
            + QStringLiteral(" and load them from ") + QString::fromStdString(p.sourceDatabase);
    const QString verb = p.mode == "replace" || p.mode == "append" ? QStringLiteral("empty")
                                                                   : QStringLiteral("drop and rebuild");
    return verb + QLatin1Char(' ') + QString::number(p.tablesDropped) + QStringLiteral(" table(s) in ")
        + QString::fromStdString(p.targetDatabase) + QStringLiteral(" on ") + QString::fromStdString(p.targetConnection)
        + QStringLiteral(" and reload them from ") + QString::fromStdString(p.sourceDatabase);
}

QString destructiveSummary(const AdHocPreflight& p)
{
    if (!p.targetExists)
        return QString::fromStdString(p.targetDatabase) + QStringLiteral(" will be created on ") + QString::fromStdString(p.targetConnection)
            + QStringLiteral(", and ") + QString::number(tableCount(p)) + QStringLiteral(" table(s) built from the source.");
    if (p.tablesDropped == 0)
        return QString::fromStdString(p.targetDatabase) + QStringLiteral(" holds no tables the source also has, so nothing existing is destroyed.");
    const QString verb = p.mode == "replace" || p.mode == "append" ? QStringLiteral("emptied")
                                                                   : QStringLiteral("dropped and rebuilt");
    return QString::number(p.tablesDropped) + QStringLiteral(" existing table(s) in ") + QString::fromStdString(p.targetDatabase)
        + QStringLiteral(" on ") + QString::fromStdString(p.targetConnection) + QStringLiteral(" will be ") + verb
        + QStringLiteral(". This cannot be undone without a backup.");
}

NewSnapshotModel::NewSnapshotModel(QObject* parent)
    : NewSnapshotModel(DaemonClient(std::nullopt, kTimeout), QString(), nullptr, parent)
{
}

NewSnapshotModel::NewSnapshotModel(DaemonClient client, QString project, OwnerCheck* check, QObject* parent)
    : EndpointChoosing(parent), check_(check)
{
    inputs_.setClient(std::move(client));
    inputs_.setProject(std::move(project));
}

void NewSnapshotModel::setEngine(EngineHandle* engine)
{
    inputs_.setEngine(engine);
}

void NewSnapshotModel::setProject(const QString& project)
{
    inputs_.setProject(project);
}

void NewSnapshotModel::setOwnerCheckObject(QObject* object)
{
    checkObject_ = object;
    check_ = dynamic_cast<OwnerCheck*>(object);
    notify();
}

void NewSnapshotModel::setOpener(SnapshotsModel* opener)
{
    if (opener == opener_)
        return;
    opener_ = opener;
    notify();
}

void NewSnapshotModel::fail(const std::exception_ptr& error)
{
    error_ = QString::fromStdString(errorDescription(error));
}

AdHocSnapshotRequest NewSnapshotModel::checked(AdHocSnapshotRequest request)
{
    request.confirm.clear();
    return request;
}

void NewSnapshotModel::clearPreflight()
{
    preflight_.reset();
    // A preflight still in flight answers a request that is gone.
    ++preflightSeq_;
}

void NewSnapshotModel::load()
{
    busy_ = true;
    notify();
    const DaemonClient client = *inputs_.client();
    const std::string project = inputs_.project().toStdString();
    jobs_.run([client, project](std::stop_token stop) { return pindrel::connections(client, project, stop); },
              [this](Outcome<std::vector<DaemonConnection>> o) {
                  if (o.ok()) {
                      connections_ = std::move(o.value());
                      error_.reset();
                  } else {
                      fail(o.error());
                  }
                  busy_ = false;
                  notify();
              });
}

QString NewSnapshotModel::identifier(const QString& connectionID) const
{
    const std::optional<DaemonConnection> c = connection(connectionID);
    if (!c)
        return {};
    return QString::fromStdString(c->username) + QLatin1Char('@') + QString::fromStdString(c->host) + QLatin1Char(':') + QString::number(c->port);
}

void NewSnapshotModel::chooseSource(const QString& id)
{
    if (id.toStdString() == request_.sourceConnectionID)
        return;
    request_.sourceConnectionID = id.toStdString();
    request_.sourceDatabase.clear();
    sourceTables_.clear();
    selected_.clear();
    clearPreflight();
    notify();
    loadDatabases(Side::source);
}

void NewSnapshotModel::chooseTarget(const QString& id)
{
    if (id.toStdString() == request_.targetConnectionID)
        return;
    request_.targetConnectionID = id.toStdString();
    request_.targetDatabase.clear();
    clearPreflight();
    notify();
    loadDatabases(Side::target);
}

void NewSnapshotModel::chooseSourceDatabase(const QString& name)
{
    request_.sourceDatabase = name.toStdString();
    selected_.clear();
    clearPreflight();
    notify();
    loadTables();
}

void NewSnapshotModel::chooseTargetDatabase(const QString& name)
{
    request_.targetDatabase = name.toStdString();
    newTargetDatabase_.clear();
    request_.createDatabase = false;
    clearPreflight();
    notify();
}

void NewSnapshotModel::nameNewTargetDatabase(const QString& text)
{
    newTargetDatabase_ = text;
    const QString name = trimmedSpaces(text);
    request_.targetDatabase = name.toStdString();
    request_.createDatabase = !name.isEmpty();
    clearPreflight();
    notify();
}

void NewSnapshotModel::swapEnds()
{
    std::swap(request_.sourceConnectionID, request_.targetConnectionID);
    std::swap(request_.sourceDatabase, request_.targetDatabase);
    if (request_.createDatabase || !newTargetDatabase_.isEmpty()) {
        // The typed database does not exist yet: it cannot become the source, and nothing is to be created.
        request_.sourceDatabase.clear();
        newTargetDatabase_.clear();
        request_.createDatabase = false;
    }
    sourceTables_.clear();
    selected_.clear();
    clearPreflight();
    notify();
    loadDatabases(Side::source);
    loadDatabases(Side::target);
    loadTables();
}

void NewSnapshotModel::loadDatabases(Side side)
{
    const std::string id = side == Side::source ? request_.sourceConnectionID : request_.targetConnectionID;
    QStringList& list = side == Side::source ? sourceDatabases_ : targetDatabases_;
    if (id.empty()) {
        if (!list.isEmpty()) {
            list.clear();
            notify();
        }
        return;
    }
    busy_ = true;
    notify();
    const DaemonClient client = *inputs_.client();
    const std::string project = inputs_.project().toStdString();
    jobs_.run([client, id, project](std::stop_token stop) { return pindrel::databases(client, id, project, stop); },
              [this, side, id](Outcome<std::vector<std::string>> o) {
                  const std::string& now = side == Side::source ? request_.sourceConnectionID : request_.targetConnectionID;
                  if (o.ok()) {
                      // A list for a connection that is no longer chosen is dropped.
                      if (now == id) {
                          QStringList names;
                          for (const std::string& n : o.value())
                              names << QString::fromStdString(n);
                          (side == Side::source ? sourceDatabases_ : targetDatabases_) = names;
                      }
                      error_.reset();
                  } else {
                      fail(o.error());
                  }
                  busy_ = false;
                  notify();
              });
}

void NewSnapshotModel::loadTables()
{
    if (request_.sourceConnectionID.empty() || request_.sourceDatabase.empty())
        return;
    busy_ = true;
    notify();
    const DaemonClient client = *inputs_.client();
    const std::string project = inputs_.project().toStdString();
    const std::string id = request_.sourceConnectionID;
    const std::string database = request_.sourceDatabase;
    jobs_.run([client, id, database, project](std::stop_token stop) { return pindrel::tables(client, id, database, project, stop); },
              [this, id, database](Outcome<std::vector<SourceTable>> o) {
                  if (o.ok()) {
                      if (request_.sourceConnectionID == id && request_.sourceDatabase == database)
                          sourceTables_ = std::move(o.value());
                      error_.reset();
                  } else {
                      fail(o.error());
                  }
                  busy_ = false;
                  notify();
              });
}

void NewSnapshotModel::setSelected(QSet<QString> selected)
{
    if (selected == selected_)
        return;
    selected_ = std::move(selected);
    notify();
}

void NewSnapshotModel::setConfirm(const QString& text)
{
    if (text.toStdString() == request_.confirm)
        return;
    request_.confirm = text.toStdString();
    notify();
}

void NewSnapshotModel::setChoosingSubset(bool on)
{
    if (on == choosingSubset_)
        return;
    choosingSubset_ = on;
    notify();
}

QString NewSnapshotModel::modeName() const
{
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        if (mode == request_.mode)
            return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return {};
}

bool NewSnapshotModel::canAdvance() const
{
    switch (step_) {
    case Step::endpoints:
        return canLeaveEndpoints();
    case Step::scope:
        return canLeaveScope();
    case Step::confirm:
        return canStart();
    }
    return false;
}

bool NewSnapshotModel::needsConfirmation() const
{
    return isDestructive(request_.mode) || (preflight_ && preflight_->destructive);
}

bool NewSnapshotModel::confirmationSatisfied() const
{
    if (!needsConfirmation())
        return true;
    const QString expected = preflight_ ? QString::fromStdString(preflight_->targetIdentifier) : identifier(QString::fromStdString(request_.targetConnectionID));
    const QString typed = trimmedSpaces(QString::fromStdString(request_.confirm));
    return typed.normalized(QString::NormalizationForm_C) == expected.normalized(QString::NormalizationForm_C);
}

bool NewSnapshotModel::canStart() const
{
    return preflight_ && preflight_->runnable && preflightFor_ == checked(request_) && confirmationSatisfied() && !busy_
        && !starting_;
}

void NewSnapshotModel::advance()
{
    switch (step_) {
    case Step::endpoints:
        if (request_.hasEndpoints()) {
            step_ = Step::scope;
            notify();
        }
        return;
    case Step::scope: {
        std::vector<std::string> names;
        if (choosingSubset_)
            for (const SourceTable& t : sourceTables_)
                if (selected_.contains(QString::fromStdString(t.name)))
                    names.push_back(t.name);
        request_.tables = std::move(names);
        notify();
        refreshPreflight([this] {
            step_ = Step::confirm;
            notify();
        });
        return;
    }
    case Step::confirm:
        return;
    }
}

void NewSnapshotModel::back()
{
    if (step_ == Step::endpoints)
        return;
    step_ = step_ == Step::confirm ? Step::scope : Step::endpoints;
    notify();
}

void NewSnapshotModel::refreshPreflight()
{
    refreshPreflight({});
}

void NewSnapshotModel::refreshPreflight(std::function<void()> then)
{
    if (!request_.hasEndpoints()) {
        if (then)
            then();
        return;
    }
    const std::uint64_t seq = ++preflightSeq_;
    const AdHocSnapshotRequest sent = checked(request_);
    busy_ = true;
    notify();
    const DaemonClient client = *inputs_.client();
    const std::string project = inputs_.project().toStdString();
    jobs_.run([client, sent, project](std::stop_token stop) { return adHocPreflight(client, sent, project, stop); },
              [this, seq, sent, then](Outcome<AdHocPreflight> o) {
                  // Only the newest preflight of the request as it still stands is kept.
                  const bool current = seq == preflightSeq_ && checked(request_) == sent;
                  if (o.ok()) {
                      if (current) {
                          preflight_ = std::move(o.value());
                          preflightFor_ = sent;
                      }
                      error_.reset();
                  } else {
                      if (current)
                          preflight_.reset();
                      fail(o.error());
                  }
                  busy_ = false;
                  notify();
                  if (then)
                      then();
              });
}

void NewSnapshotModel::setMode(SnapshotMode mode)
{
    if (mode == request_.mode)
        return;
    request_.mode = mode;
    request_.confirm.clear();
    notify();
    refreshPreflight();
}

void NewSnapshotModel::setMode(const QString& raw)
{
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        if (raw.toStdString() == name)
            setMode(mode);
}

void NewSnapshotModel::toggleTable(const QString& name)
{
    if (!selected_.remove(name))
        selected_.insert(name);
    notify();
}

void NewSnapshotModel::selectAllOrNone()
{
    if (selected_.size() == static_cast<qsizetype>(sourceTables_.size())) {
        selected_.clear();
    } else {
        selected_.clear();
        for (const SourceTable& t : sourceTables_)
            selected_.insert(QString::fromStdString(t.name));
    }
    notify();
}

void NewSnapshotModel::start(std::function<void(std::optional<std::string>)> done)
{
    if (!canStart()) {
        done(std::nullopt);
        return;
    }
    send(request_, std::move(done));
}

void NewSnapshotModel::send(const AdHocSnapshotRequest& sent, std::function<void(std::optional<std::string>)> done)
{
    busy_ = true;
    notify();
    const DaemonClient client = *inputs_.client();
    const std::string project = inputs_.project().toStdString();
    // A start runs to its answer even when the wizard closes meanwhile: the engine starts the run all the
    // same, so the answer then goes to the screen, which opens the run.
    const QPointer<NewSnapshotModel> self(this);
    const QPointer<SnapshotsModel> opener(opener_);
    QObject* receiver = opener ? static_cast<QObject*>(opener) : this;
    runEngineWork(
        receiver, {}, [client, sent, project](std::stop_token stop) { return startAdHocSnapshot(client, sent, project, stop); },
        [self, opener, done](Outcome<StartedSnapshot> o) {
            if (!self) {
                if (o.ok() && opener)
                    opener->watch(QString::fromStdString(o.value().runID));
                return;
            }
            std::optional<std::string> runID;
            if (o.ok()) {
                runID = o.value().runID;
                self->error_.reset();
            } else {
                self->fail(o.error());
            }
            self->busy_ = false;
            self->notify();
            done(runID);
        });
}

void NewSnapshotModel::startWithPresenceCheck()
{
    // One start at a time, from the press until the engine answers; what is sent is what stood at the press.
    if (starting_ || !canStart())
        return;
    starting_ = true;
    notify();
    const AdHocSnapshotRequest sent = request_;
    QPointer<NewSnapshotModel> self(this);
    const auto go = [self, sent] {
        if (!self)
            return;
        self->send(sent, [self](std::optional<std::string> runID) {
            if (!self)
                return;
            self->starting_ = false;
            self->notify();
            if (runID)
                emit self->started(QString::fromStdString(*runID));
        });
    };
    const auto refused = [self](const QString& text) {
        if (!self)
            return;
        self->starting_ = false;
        self->error_ = text;
        self->notify();
    };
    if (!needsConfirmation() || !preflight_) {
        go();
        return;
    }
    if (!check_) {
        refused(QStringLiteral("This computer could not confirm your identity, so the snapshot was not started. ")
                + QStringLiteral("This computer cannot confirm your identity."));
        return;
    }
    check_->confirm(presenceReason(*preflight_), [go, refused](PresenceOutcome outcome) {
        switch (outcome.kind) {
        case PresenceOutcome::Kind::confirmed:
            go();
            return;
        case PresenceOutcome::Kind::cancelled:
            refused(QStringLiteral("Not confirmed, so nothing was changed."));
            return;
        case PresenceOutcome::Kind::unavailable:
            refused(QStringLiteral("This computer could not confirm your identity, so the snapshot was not started. ")
                    + outcome.message);
            return;
        }
    });
}

QVariantList NewSnapshotModel::sourceTableItems() const
{
    QVariantList out;
    out.reserve(static_cast<qsizetype>(sourceTables_.size()));
    for (const SourceTable& t : sourceTables_)
        out.append(QVariantMap{{"name", QString::fromStdString(t.name)},
                               {"detail", QString::number(t.columns) + QStringLiteral(" cols \u00b7 ~")
                                              + runformat::decimal(t.rowEstimate) + QStringLiteral(" rows")},
                               {"hasKey", t.hasKey},
                               {"selected", selected_.contains(QString::fromStdString(t.name))}});
    return out;
}

QVariantList NewSnapshotModel::modeItems() const
{
    QVariantList out;
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        out.append(QVariantMap{{"id", QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))},
                               {"title", QString::fromUtf8(title(mode).data(), static_cast<qsizetype>(title(mode).size()))},
                               {"detail", QString::fromUtf8(detail(mode).data(), static_cast<qsizetype>(detail(mode).size()))}});
    return out;
}

QString NewSnapshotModel::tablesSubtitle() const
{
    return QStringLiteral("What to copy from ") + QString::fromStdString(request_.sourceDatabase) + QLatin1Char('.');
}

QString NewSnapshotModel::everyTableSubtitle() const
{
    return QStringLiteral("All ") + QString::number(sourceTables_.size()) + QStringLiteral(" in ") + QString::fromStdString(request_.sourceDatabase);
}

QString NewSnapshotModel::selectionText() const
{
    return QString::number(selected_.size()) + QStringLiteral(" of ") + QString::number(sourceTables_.size())
        + QStringLiteral(" selected");
}

QString NewSnapshotModel::selectAllTitle() const
{
    return selected_.size() == static_cast<qsizetype>(sourceTables_.size()) ? QStringLiteral("Select none")
                                                                            : QStringLiteral("Select all");
}

QString NewSnapshotModel::targetSubtitle() const
{
    return QStringLiteral("How ") + QString::fromStdString(request_.targetDatabase) + QStringLiteral(" is prepared before rows are copied.");
}

QString NewSnapshotModel::newDatabaseWarning() const
{
    if (!request_.createDatabase)
        return {};
    return QString::fromStdString(request_.targetDatabase)
        + QStringLiteral(" does not exist yet and will be created. It is left behind if the snapshot then fails.");
}

QVariantList NewSnapshotModel::whatRows() const
{
    if (!preflight_)
        return {};
    const AdHocPreflight& p = *preflight_;
    QString target = QString::fromStdString(p.mode);
    for (const auto& [mode, name] : json::EnumNames<SnapshotMode>::names)
        if (p.mode == name)
            target = QString::fromUtf8(title(mode).data(), static_cast<qsizetype>(title(mode).size()));
    const auto row = [](const QString& label, const QString& value, bool mono) {
        return QVariantMap{{"label", label}, {"value", value}, {"mono", mono}};
    };
    return {row("From", QString::fromStdString(p.sourceConnection) + QStringLiteral(" \u00b7 ") + QString::fromStdString(p.sourceDatabase), true),
            row("Into", QString::fromStdString(p.targetConnection) + QStringLiteral(" \u00b7 ") + QString::fromStdString(p.targetDatabase), true),
            row("Tables", QString::number(tableCount(p)), false),
            row("Rows, estimated", runformat::decimal(p.rowsEstimated), false), row("Target", target, false)};
}

QString NewSnapshotModel::problemText() const
{
    if (!preflight_ || preflight_->runnable || !preflight_->problem)
        return {};
    return QString::fromStdString(*preflight_->problem);
}

QString NewSnapshotModel::destructiveSummaryText() const
{
    return preflight_ ? destructiveSummary(*preflight_) : QString();
}

QString NewSnapshotModel::leftAlone() const
{
    if (!preflight_ || !preflight_->tablesUntouched || preflight_->tablesUntouched->empty())
        return {};
    QStringList names;
    for (const std::string& n : *preflight_->tablesUntouched)
        names << QString::fromStdString(n);
    return QStringLiteral("Left alone: ") + names.join(QStringLiteral(", ")) + QStringLiteral(". The source does not have these.");
}

QString NewSnapshotModel::targetIdentifier() const
{
    return preflight_ ? QString::fromStdString(preflight_->targetIdentifier) : identifier(QString::fromStdString(request_.targetConnectionID));
}

QStringList NewSnapshotModel::warnings() const
{
    QStringList out;
    if (preflight_ && preflight_->warnings)
        for (const std::string& w : *preflight_->warnings)
            out << QString::fromStdString(w);
    return out;
}

QStringList NewSnapshotModel::notes() const
{
    QStringList out;
    if (preflight_ && preflight_->notes)
        for (std::size_t i = 0; i < preflight_->notes->size() && i < 12; ++i)
            out << QString::fromStdString((*preflight_->notes)[i]);
    return out;
}

QString NewSnapshotModel::moreNotes() const
{
    if (!preflight_ || !preflight_->notes || preflight_->notes->size() <= 12)
        return {};
    return QStringLiteral("and ") + QString::number(preflight_->notes->size() - 12) + QStringLiteral(" more.");
}

QVariantList NewSnapshotModel::railSteps() const
{
    const std::pair<const char*, const char*> steps[] = {
        {"Endpoints", "Source and target"}, {"Scope", "What to copy"}, {"Confirm", "Review and start"}};
    QVariantList out;
    for (int i = 0; i < 3; ++i) {
        const WizardStep::State state = i < stepIndex()    ? WizardStep::State::complete
                                        : i == stepIndex() ? WizardStep::State::current
                                                           : WizardStep::State::upcoming;
        out.append(QVariant::fromValue(WizardStep(QString::fromUtf8(steps[i].first), QString::fromUtf8(steps[i].second), state)));
    }
    return out;
}

QString NewSnapshotModel::stepText() const
{
    return QStringLiteral("Step ") + QString::number(stepIndex() + 1) + QStringLiteral(" of 3");
}

QString NewSnapshotModel::primaryTitle() const
{
    return step_ == Step::confirm ? QStringLiteral("Start Snapshot") : QStringLiteral("Continue");
}

QString NewSnapshotModel::primarySymbol() const
{
    return step_ == Step::confirm ? QStringLiteral("play.fill") : QStringLiteral("arrow.right");
}

} // namespace pindrel
