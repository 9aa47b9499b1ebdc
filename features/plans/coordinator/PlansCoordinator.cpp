#include "features/plans/coordinator/PlansCoordinator.h"

#include "client/core/EngineHandle.h"
#include "client/plans/PlanRoutes.h"
#include "features/plans/coordinator/PlanRows.h"

namespace pindrel {

PlansCoordinator::PlansCoordinator(QObject* parent) : QObject(parent) {}

PlansCoordinator::PlansCoordinator(DaemonClient client, std::string project, QObject* parent)
    : QObject(parent), client_(std::move(client)), project_(std::move(project))
{
}

void PlansCoordinator::setEngine(QObject* engine)
{
    if (engine == engine_)
        return;
    engine_ = engine;
    if (auto* handle = qobject_cast<EngineHandle*>(engine))
        client_ = handle->client();
    emit engineChanged();
}

void PlansCoordinator::setProject(const QString& project)
{
    if (project.toStdString() == project_)
        return;
    project_ = project.toStdString();
    emit engineChanged();
}

QString PlansCoordinator::socketPath() const
{
    return client_ ? QString::fromStdString(client_->socketPath()) : QString();
}

void PlansCoordinator::setError(const std::exception_ptr& error)
{
    lastError_ = QString::fromStdString(errorDescription(error));
}

const SavedPlan* PlansCoordinator::find(const QString& id) const
{
    const std::string wanted = id.toStdString();
    for (const SavedPlan& plan : plans_)
        if (plan.id == wanted)
            return &plan;
    return nullptr;
}

void PlansCoordinator::loadPlans()
{
    if (!client_)
        return;
    loading_ = true;
    emit changed();
    const DaemonClient client = *client_;
    const std::string project = project_;
    jobs_.run([client, project](std::stop_token stop) { return pindrel::plans(client, project, stop); },
              [this](Outcome<std::vector<SavedPlan>> outcome) {
                  // A successful read leaves an earlier error on screen until it is dismissed.
                  if (outcome.ok())
                      plans_ = std::move(outcome.value());
                  else
                      setError(outcome.error());
                  loading_ = false;
                  emit changed();
                  emit loadFinished();
              });
}

void PlansCoordinator::checkSchemas(const QString& id)
{
    if (!client_ || checking_.contains(id))
        return;
    checking_.insert(id);
    emit changed();
    const DaemonClient client = *client_;
    const std::string project = project_;
    const std::string planID = id.toStdString();
    // The check runs to its end even when the list goes away; the engine records its outcome.
    jobs_.run(
        [client, project, planID](std::stop_token) {
            reconcilePlan(client, planID, false);
            return pindrel::plans(client, project);
        },
        [this, id](Outcome<std::vector<SavedPlan>> outcome) {
            if (outcome.ok())
                plans_ = std::move(outcome.value());
            else
                setError(outcome.error());
            checking_.remove(id);
            emit changed();
            emit checkFinished(id);
        });
}

void PlansCoordinator::newMapping()
{
    ++editorGeneration_;
    editing_.reset();
    setRoute(Route::editor);
    emit changed();
}

void PlansCoordinator::open(const QString& id)
{
    const SavedPlan* listed = find(id);
    if (!listed || !client_)
        return;
    const int generation = ++editorGeneration_;
    editing_ = *listed;
    setRoute(Route::editor);
    emit changed();
    // The editor starts at once with the list's copy; a fresh read replaces it, and a failed read is
    // not reported.
    const DaemonClient client = *client_;
    const std::string planID = listed->id;
    jobs_.run([client, planID](std::stop_token stop) { return plan(client, planID, stop); },
              [this, generation](Outcome<SavedPlan> outcome) {
                  if (generation == editorGeneration_ && outcome.ok()) {
                      editing_ = std::move(outcome.value());
                      emit changed();
                  }
                  emit openFinished();
              });
}

void PlansCoordinator::setRoute(Route route)
{
    if (route == route_)
        return;
    route_ = route;
    emit routeChanged();
}

void PlansCoordinator::backToList()
{
    setRoute(Route::list);
    emit changed();
    loadPlans();
}

void PlansCoordinator::deletePlan(const QString& id)
{
    if (!client_)
        return;
    const DaemonClient client = *client_;
    const std::string project = project_;
    const std::string planID = id.toStdString();
    jobs_.run(
        [client, project, planID](std::stop_token) {
            pindrel::deletePlan(client, planID);
            return pindrel::plans(client, project);
        },
        [this, id](Outcome<std::vector<SavedPlan>> outcome) {
            if (outcome.ok())
                plans_ = std::move(outcome.value());
            else
                setError(outcome.error());
            emit changed();
            emit deleteFinished(id);
        });
}

void PlansCoordinator::dismissError()
{
    if (!lastError_)
        return;
    lastError_.reset();
    emit changed();
}

QVariantMap PlansCoordinator::hooksPlan(const QString& id) const
{
    const SavedPlan* plan = find(id);
    if (!plan)
        return {};
    return {{QStringLiteral("id"), QString::fromStdString(plan->id)},
            {QStringLiteral("name"), QString::fromStdString(plan->name)},
            {QStringLiteral("targetDatabase"), QString::fromStdString(plan->targetDatabase)},
            {QStringLiteral("beforeSQL"), QString::fromStdString(plan->beforeSQL.value_or(std::string()))},
            {QStringLiteral("afterSQL"), QString::fromStdString(plan->afterSQL.value_or(std::string()))}};
}

QVariantList PlansCoordinator::rows() const
{
    const Timestamp now = clock_ ? clock_()
                                 : std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    QVariantList out;
    for (const SavedPlan& plan : plans_) {
        QVariantMap row = planRow(plan, now);
        row[QStringLiteral("checking")] = checking_.contains(QString::fromStdString(plan.id));
        out << row;
    }
    return out;
}

QVariantMap PlansCoordinator::editorPlanValue() const
{
    if (!editing_)
        return {};
    return {{QStringLiteral("id"), QString::fromStdString(editing_->id)},
            {QStringLiteral("name"), QString::fromStdString(editing_->name)},
            {QStringLiteral("source"), QString::fromStdString(editing_->sourceDatabase)},
            {QStringLiteral("target"), QString::fromStdString(editing_->targetDatabase)}};
}

} // namespace pindrel
