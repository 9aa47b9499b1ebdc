/*
 * Polls the engine's status in a loop that each outcome, good or bad, keeps going by arming the
 * timer for the next request. State and version are updated together before any signal goes out.
 */
#include "app/StatusOnlyMonitor.h"

#include "client/status/StatusRoutes.h"

namespace pindrel {

StatusOnlyMonitor::StatusOnlyMonitor(DaemonClient client, QObject* parent) : QObject(parent), client_(std::move(client))
{
    timer_.setSingleShot(true);
    timer_.setInterval(std::chrono::seconds(5));
    connect(&timer_, &QTimer::timeout, this, &StatusOnlyMonitor::poll);
}

void StatusOnlyMonitor::run()
{
    poll();
}

void StatusOnlyMonitor::poll()
{
    jobs_.run([client = client_](std::stop_token stop) { return status(client, stop); },
              [this](Outcome<DaemonStatus> outcome) {
                  // Read before the state is replaced, so that the reachability signal fires on a
                  // flip alone.
                  const bool wasReachable = isReachable();
                  if (outcome.ok()) {
                      const DaemonStatus& s = outcome.value();
                      // An engine word other than "running" or "attention" counts as idle.
                      state_ = s.engine == "running" ? EngineState::running(s.liveRuns)
                          : s.engine == "attention"  ? EngineState::attention(s.stuckRuns)
                                                     : EngineState::idle();
                      version_ = QString::fromStdString(s.version);
                  } else {
                      state_ = EngineState::unreachable();
                      version_ = QStringLiteral("\u2014");
                  }
                  emit stateChanged();
                  if (wasReachable != isReachable())
                      emit isReachableChanged();
                  // The 5 seconds count from the outcome, not the request: after a reply that took
                  // 2 seconds, the next request leaves 7 seconds after the last.
                  timer_.start();
              });
}

} // namespace pindrel
