#pragma once
// Tries a column expression on a real source row through the engine and holds the outcome for the
// editor's preview. One evaluation is in hand at a time: a new request cancels the previous one, whose
// outcome is then never stored (a cancelled evaluation is not an error, and a late answer for an older
// draft never replaces a newer one).

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/expressions/evaluator/ExpressionRequest.h"
#include "platform/process/AlarmClock.h"
#include "records/plans/ExpressionResult.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace pindrel {

class ExpressionEvaluator : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(QString transportError READ transportError NOTIFY transportErrorChanged)
public:
    /// Without a clock it waits on the continuous clock.
    explicit ExpressionEvaluator(DaemonClient client, std::shared_ptr<AlarmClock> clock = {},
                                 QObject* parent = nullptr);
    ~ExpressionEvaluator() override;

    /// Cancels the evaluation in hand and evaluates `request` once `debounce` has passed.
    void evaluate(const ExpressionRequest& request, std::chrono::milliseconds debounce);
    /// Cancels the evaluation in hand and evaluates `request` at once.
    void evaluateNow(const ExpressionRequest& request);

    /// The record of the last evaluation that completed; none after a failed call.
    const std::optional<ExpressionResult>& result() const { return result_; }
    /// The request the stored outcome (record or failure) answers; none before the first one.
    const std::optional<ExpressionRequest>& answered() const { return answered_; }
    /// A request is on its way to the engine.
    bool running() const { return running_; }
    /// A request is waiting out its debounce or on its way: the stored outcome may be about to change.
    bool pending() const { return pending_; }
    /// The text of the last failed call (the engine unreachable, a rejection, an unreadable reply).
    QString transportError() const { return transportError_; }
    bool hasTransportError() const { return !transportError_.isEmpty(); }

signals:
    /// Emitted on every store of a record or of a failure, even an equal one.
    void resultChanged();
    void runningChanged();
    void pendingChanged();
    void transportErrorChanged();

private:
    void cancel();
    void send(const ExpressionRequest& request);
    void setRunning(bool on);
    void setPending(bool on);
    void setTransportError(const QString& text);

    DaemonClient client_;
    std::shared_ptr<AlarmClock> clock_;
    /// The debounce under way, if any.
    std::unique_ptr<Alarm> debounce_;
    EngineJobs jobs_{this};
    std::optional<ExpressionResult> result_;
    std::optional<ExpressionRequest> answered_;
    QString transportError_;
    bool running_ = false;
    bool pending_ = false;
};

} // namespace pindrel
