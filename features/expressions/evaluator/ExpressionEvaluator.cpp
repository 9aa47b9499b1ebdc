#include "features/expressions/evaluator/ExpressionEvaluator.h"

#include "client/core/DaemonError.h"
#include "client/plans/ExpressionRoutes.h"

namespace pindrel {

ExpressionEvaluator::ExpressionEvaluator(DaemonClient client, std::unique_ptr<DelayTimer> timer, QObject* parent)
    : QObject(parent), client_(std::move(client)),
      timer_(timer ? std::move(timer) : std::make_unique<QtDelayTimer>())
{
}

ExpressionEvaluator::~ExpressionEvaluator() { timer_->stop(); }

void ExpressionEvaluator::evaluate(const ExpressionRequest& request, std::chrono::milliseconds debounce)
{
    cancel();
    setPending(true);
    timer_->start(debounce, [this, request] { send(request); });
}

void ExpressionEvaluator::evaluateNow(const ExpressionRequest& request)
{
    cancel();
    send(request);
}

void ExpressionEvaluator::cancel()
{
    timer_->stop();
    // Breaks off the request under way; whatever it ends with is dropped.
    jobs_.restart();
    setRunning(false);
}

void ExpressionEvaluator::send(const ExpressionRequest& request)
{
    setPending(true);
    setRunning(true);
    setTransportError({});
    jobs_.run(
        [client = client_, request](std::stop_token stop) {
            return evaluateExpression(client, request.connectionID, request.database, request.table,
                                      request.expression, request.filter, std::move(stop));
        },
        [this, request](Outcome<ExpressionResult> outcome) {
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
