#include "features/shell/wake/WakeWatcher.h"

#include "client/core/EngineWork.h"
#include "client/runcheck/RunCheckRoutes.h"
#include "client/schedules/ScheduleRoutes.h"

#include <string>

namespace pindrel {

WakeWatcher::WakeWatcher(DaemonClient client, std::shared_ptr<platform::SessionSignals> session, QObject* parent)
    : QObject(parent), client_(std::move(client)), session_(std::move(session))
{
}

WakeWatcher::~WakeWatcher()
{
    stop();
}

void WakeWatcher::start()
{
    stop();
    for (const auto& row : events)
        observers_.push_back(session_->subscribe(row.event, this, [this, trigger = row.trigger] { push(trigger); }));
}

void WakeWatcher::stop()
{
    for (const auto token : observers_)
        session_->unsubscribe(token);
    observers_.clear();
}

void WakeWatcher::push(std::string_view trigger)
{
    // Fire and forget: both requests run to their end even if this watcher goes away, one after the
    // other, and whatever they answer changes nothing here.
    runEngineWork(
        this, std::stop_token{},
        [client = client_, trigger = std::string(trigger)](std::stop_token) {
            try {
                reconcileRuns(client, trigger);
            } catch (...) {
            }
            try {
                sweepSchedules(client, trigger);
            } catch (...) {
            }
        },
        [](Outcome<Done>) {});
}

} // namespace pindrel
