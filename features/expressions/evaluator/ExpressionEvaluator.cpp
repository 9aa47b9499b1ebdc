/*
 * Evaluates one expression at a time, at once or after a debounce, and keeps the last outcome.
 * Both entry points cancel first and then reach send(), which runs the call as a job and stores
 * its outcome with the request it answers. The setters emit only on a real change.
 */
#include "features/expressions/evaluator/ExpressionEvaluator.h"

#include "client/core/DaemonError.h"
#include "client/plans/ExpressionRoutes.h"

namespace pindrel {

ExpressionEvaluator::ExpressionEvaluator(DaemonClient client, std::shared_ptr<AlarmClock> clock, QObject* parent)
    : QObject(parent), client_(std::move(client)),
      clock_(clock ? std::move(clock) : std::make_shared<BootAlarmClock>())
{
}

ExpressionEvaluator::~ExpressionEvaluator() = default;

void ExpressionEvaluator::evaluate(const ExpressionRequest& request, std::chrono::milliseconds debounce)
{
    cancel();
    // Set before the wait begins, so Save is already blocked while the debounce runs.
    setPending(true);
    // The request is captured by copy, because the alarm fires after this call has returned.
    debounce_ = clock_->alarmAfter(debounce, [this, request] { send(request); });
}

void ExpressionEvaluator::evaluateNow(const ExpressionRequest& request)
{
    cancel();
    send(request);
}

void ExpressionEvaluator::cancel()
{
    debounce_.reset();
    // Breaks off the request under way; whatever it ends with is dropped.
    jobs_.restart();
    // pending_ is left alone here, since both callers go on to set it.
    setRunning(false);
}

void ExpressionEvaluator::send(const ExpressionRequest& request)
{
    setPending(true);
    setRunning(true);
    // Only the old failure text is cleared; result_ stays, so the last record can remain on show
    // until the new outcome arrives.
    setTransportError({});
    jobs_.run(
        [client = client_, request](std::stop_token stop) {
            return evaluateExpression(client, request.connectionID, request.database, request.table,
                                      request.expression, request.filter, std::move(stop));
        },
        [this, request](Outcome<ExpressionResult> outcome) {
            // Stored before any signal goes out, so a listener never pairs the new outcome with
            // the old request.
            answered_ = request;
            if (outcome.ok()) {
                result_ = std::move(outcome.value());
                emit resultChanged();
            } else {
                setTransportError(QString::fromStdString(errorDescription(outcome.error())));
                result_.reset();
                emit resultChanged();
            }
            setRunning(false);
            // Cleared last, once the outcome is complete: canSave() refuses while this is set, and
            // the signal sent here makes the editor read it again.
            setPending(false);
        });
}

void ExpressionEvaluator::setRunning(bool on)
{
    if (running_ == on)
        return;
    running_ = on;
    emit runningChanged();
}

void ExpressionEvaluator::setPending(bool on)
{
    if (pending_ == on)
        return;
    pending_ = on;
    emit pendingChanged();
}

void ExpressionEvaluator::setTransportError(const QString& text)
{
    if (transportError_ == text)
        return;
    transportError_ = text;
    emit transportErrorChanged();
}

} // namespace pindrel
