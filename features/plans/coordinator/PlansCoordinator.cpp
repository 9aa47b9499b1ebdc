/*
 * Runs the plans list and the switch to the editor. Each engine call copies the client and the ids
 * it needs into a job; the job's second closure then stores the plans or the error and emits the
 * signals. `plans_` is the last successful read, `checking_` the ids under check, and showPlans()
 * carries both into the rows. The editor's model is never reused for another plan:
 * replaceMapping() makes a new one, and late replies are matched against it.
 */
#include "features/plans/coordinator/PlansCoordinator.h"

#include "client/core/EngineHandle.h"
#include "client/plans/PlanRoutes.h"
#include "records/runs/RunClock.h"

namespace pindrel {

PlansCoordinator::PlansCoordinator(QObject* parent) : ScreenModel(parent) {}

void PlansCoordinator::engineReplaced()
{
    // A mapping model keeps the client it was built with, so a new engine needs a new model.
    // Without an engine the present model is left in place.
    if (engine())
        replaceMapping();
}

void PlansCoordinator::projectReplaced()
{
    // The project is handed to the model when it is built, so it cannot follow a switch by itself.
    if (client())
        replaceMapping();
}

QString PlansCoordinator::socketPath() const
{
    return client() ? QString::fromStdString(client()->socketPath()) : QString();
}

void PlansCoordinator::setError(const std::exception_ptr& error)
{
    // Only stores the text; the callers emit changed() afterwards.
    lastError_ = QString::fromStdString(errorDescription(error));
}

const SavedPlan* PlansCoordinator::find(const QString& id) const
{
    // The pointer returned below is into `plans_` and is good only until the next successful read
    // replaces that vector.
    const std::string wanted = id.toStdString();
    for (const SavedPlan& plan : plans_)
        if (plan.id == wanted)
            return &plan;
    return nullptr;
}

void PlansCoordinator::loadPlans()
{
    if (!client())
        return;
    loading_ = true;
    emit changed();
    // The job gets copies, so the request does not depend on members that may change while it
    // runs.
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, project](std::stop_token stop) { return pindrel::plans(client, project, stop); },
              [this](Outcome<std::vector<SavedPlan>> outcome) {
                  // A successful read leaves an earlier error on screen until it is dismissed.
                  if (outcome.ok()) {
                      // The rows are rebuilt before changed() goes out, so views that react to it
                      // find `hasPlans` and the rows in step.
                      plans_ = std::move(outcome.value());
                      showPlans();
                  } else {
                      setError(outcome.error());
                  }
                  // Cleared on success and failure alike, and before loadFinished(), so listeners
                  // see the final state.
                  loading_ = false;
                  emit changed();
                  emit loadFinished();
              });
}

void PlansCoordinator::checkSchemas(const QString& id)
{
    // A second check of the same plan is ignored while the first runs; different plans can be
    // under check together.
    if (!client() || checking_.contains(id))
        return;
    checking_.insert(id);
    rows_.setChecking(checking_);
    emit changed();
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string planID = id.toStdString();
    // The check runs to its end even when the list goes away; the engine records its outcome.
    jobs_.run(
        [client, project, planID](std::stop_token) {
            // The check comes before the read so that the list carries its outcome. If it throws,
            // the read is skipped.
            reconcilePlan(client, planID, false);
            return pindrel::plans(client, project);
        },
        [this, id](Outcome<std::vector<SavedPlan>> outcome) {
            // Must come before showPlans(), which hands `checking_` to the rows; otherwise the
            // plan would still be marked as under check.
            checking_.remove(id);
            if (outcome.ok()) {
                plans_ = std::move(outcome.value());
                showPlans();
            } else {
                setError(outcome.error());
                // showPlans() is not called on failure, so the mark has to be taken off the rows
                // here.
                rows_.setChecking(checking_);
            }
            emit changed();
            emit checkFinished(id);
        });
}

MappingModel* PlansCoordinator::replaceMapping()
{
    if (mapping_) {
        // Views may still hold the old model until they rebind; it goes once control is back in the
        // event loop, and its engine work is stopped and dropped with it.
        mapping_->deleteLater();
    }
    // The coordinator is the parent and so owns the model. The signal follows even when the result
    // is null, so views let go of the old one.
    mapping_ = client() ? new MappingModel(*client(), project(), this) : nullptr;
    emit mappingChanged();
    return mapping_;
}

void PlansCoordinator::newMapping()
{
    // The model is replaced before the route changes, so the editor page does not open on the
    // previous mapping.
    MappingModel* model = replaceMapping();
    if (!model)
        return;
    setRoute(Route::editor);
    model->loadConnections();
}

void PlansCoordinator::open(const QString& id)
{
    const SavedPlan* found = find(id);
    if (!found || !client())
        return;
    // A copy, because `found` points into `plans_`, which another read may replace before the
    // replies below arrive.
    const SavedPlan listed = *found;
    // The QPointer turns null once the model is deleted. Until then a replaced model is still
    // alive, which is why it is also compared with `mapping_`.
    const QPointer<MappingModel> model = replaceMapping();
    setRoute(Route::editor);
    // The editor shows the fresh model at once; the plan is loaded into that model only. A model that was
    // dropped meanwhile (another plan opened, a new mapping) is left alone.
    auto current = [this, model] { return model && model == mapping_; };
    // Connections first, then the plan: the plan is opened in a model whose connection load has
    // already ended.
    model->loadConnections([this, model, listed, current] {
        if (!current())
            return;
        const DaemonClient client = *this->client();
        jobs_.run([client, planID = listed.id](std::stop_token stop) { return plan(client, planID, stop); },
                  [this, model, listed, current](Outcome<SavedPlan> outcome) {
                      // Asked again, since the user may have moved on during this second wait too.
                      if (!current())
                          return;
                      // A failed fresh read falls back to the list's copy without a word.
                      model->open(outcome.ok() ? outcome.value() : listed, [this] { emit openFinished(); });
                  });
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
    loadPlans();
}

void PlansCoordinator::deletePlan(const QString& id)
{
    if (!client())
        return;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string planID = id.toStdString();
    jobs_.run(
        [client, project, planID](std::stop_token) {
            pindrel::deletePlan(client, planID);
            return pindrel::plans(client, project);
        },
        [this, id](Outcome<std::vector<SavedPlan>> outcome) {
            // `plans_` and the rows change only on success; after an error the list stays as last
            // read.
            if (outcome.ok()) {
                plans_ = std::move(outcome.value());
                showPlans();
            } else {
                setError(outcome.error());
            }
            emit changed();
            emit deleteFinished(id);
        });
}

void PlansCoordinator::dismissError()
{
    // With no error to clear, changed() is not emitted.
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
    // A hook that is not set becomes an empty string, so the caller cannot tell it from one set to
    // empty text.
    return {{QStringLiteral("id"), QString::fromStdString(plan->id)},
            {QStringLiteral("name"), QString::fromStdString(plan->name)},
            {QStringLiteral("targetDatabase"), QString::fromStdString(plan->targetDatabase)},
            {QStringLiteral("beforeSQL"), QString::fromStdString(plan->beforeSQL.value_or(std::string()))},
            {QStringLiteral("afterSQL"), QString::fromStdString(plan->afterSQL.value_or(std::string()))}};
}

Timestamp PlansCoordinator::now() const
{
    // A clock given through setClock() wins, which lets the ages be computed against a chosen
    // time.
    return clock_ ? clock_() : runs::now();
}

void PlansCoordinator::showPlans()
{
    // One clock reading serves the whole list, so all ages are measured from the same instant.
    rows_.setChecking(checking_);
    rows_.setPlans(plans_, now());
}

} // namespace pindrel
