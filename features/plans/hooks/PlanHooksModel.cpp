/*
 * Holds the two scripts while they are edited and sends them to the engine in a background job.
 * Choosing a plan resets the whole state and raises a generation number; a finished save compares
 * its own number with the current one to learn whether its plan is still shown. One signal,
 * changed, covers all properties.
 */
#include "features/plans/hooks/PlanHooksModel.h"

#include "client/core/EngineHandle.h"
#include "client/plans/PlanHookRoutes.h"
#include "features/plans/text/PlanHooksText.h"

namespace pindrel {

PlanHooksModel::PlanHooksModel(QObject* parent) : ScreenModel(parent) {}

void PlanHooksModel::setPlan(const QVariantMap& plan)
{
    // Setting an equal plan again does nothing, so text typed since then and a running save are
    // kept.
    if (plan == plan_)
        return;
    plan_ = plan;
    before_ = field("beforeSQL");
    after_ = field("afterSQL");
    // A save still running for the previous plan ends without touching this one's sheet.
    ++generation_;
    // Lets the new plan be saved at once, even if the previous plan's save has not ended.
    busy_ = false;
    problem_.reset();
    saved_.reset();
    emit changed();
}

void PlanHooksModel::setBefore(const QString& text)
{
    // Unchanged text emits nothing, which keeps a field bound in both directions from looping.
    if (text == before_)
        return;
    before_ = text;
    emit changed();
}

void PlanHooksModel::setAfter(const QString& text)
{
    if (text == after_)
        return;
    after_ = text;
    emit changed();
}

QString PlanHooksModel::savedText() const
{
    if (!saved_)
        return {};
    return plantext::hooksSaved(saved_->beforeStatements, saved_->afterStatements);
}

QString PlanHooksModel::title() const
{
    return plantext::hooksTitle(field("name"));
}

QString PlanHooksModel::subtitle() const
{
    return plantext::hooksSubtitle(field("targetDatabase"));
}

QString PlanHooksModel::info() const
{
    return plantext::hooksInfo(field("targetDatabase"));
}

void PlanHooksModel::save()
{
    if (busy_ || !client())
        return;
    busy_ = true;
    emit changed();
    // The job gets copies of everything it needs and never reads the model's members, so typing
    // during a save does not alter what is sent.
    const DaemonClient client = *this->client();
    const std::string id = field("id").toStdString();
    const std::string project = this->project().toStdString();
    const std::string before = before_.toStdString();
    const std::string after = after_.toStdString();
    // A save is not stopped when the sheet closes: it ends, and a success still has the list read again.
    const int generation = generation_;
    jobs_.run([client, id, project, before, after](std::stop_token) {
                  return setPlanHooks(client, id, project, before, after);
              },
              [this, generation](Outcome<PlanHooks> outcome) {
                  // A save begun at generation 0 finds 1 here once another plan was set, and must
                  // leave busy_, problem_ and saved_ alone: they belong to the new plan now.
                  if (generation != generation_) {
                      if (outcome.ok())
                          emit hooksSaved();
                      return;
                  }
                  if (outcome.ok()) {
                      saved_ = std::move(outcome.value());
                      problem_.reset();
                      emit hooksSaved();
                  } else {
                      problem_ = errorMessageText(outcome.error());
                  }
                  // Cleared before saveFinished, so its listener may start another save. During
                  // hooksSaved above it is still set, and a save called directly from there is
                  // ignored.
                  busy_ = false;
                  emit changed();
                  emit saveFinished();
              });
}

} // namespace pindrel
