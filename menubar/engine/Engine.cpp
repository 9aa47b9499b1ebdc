/*
 * Gathers three engine requests into one snapshot and forwards the user's stop and restart. The
 * two sides treat failure differently: read() turns a failed request into missing data, while
 * stop() and restart() go through refusal(), which lets only a rejection's message out. Exceptions
 * derived from std::exception do not leave these methods.
 */
#include "menubar/engine/Engine.h"

#include "client/activity/ActivityRoutes.h"
#include "client/agent/AgentRoutes.h"
#include "client/schedules/ScheduleRoutes.h"
#include "client/status/StatusRoutes.h"

namespace pindrel::menubar {
namespace {

/// Only the engine's refusal is worth telling the user; no answer shows in the next snapshot.
template <class Call>
std::optional<std::string> refusal(Call call)
{
    try {
        call();
        return std::nullopt;
    } catch (const DaemonException& e) {
        // A daemon error other than a rejection comes back as none, the same value as success, so
        // none is no proof that the engine obeyed.
        if (const auto* rejected = e.error().as<DaemonError::Rejected>())
            return rejected->error.message;
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

EngineSnapshot Engine::read(std::stop_token stop) const
{
    EngineSnapshot snapshot;
    try {
        const DaemonStatus s = status(client_, stop);
        snapshot.reachable = true;
        snapshot.engine = s.engine;
        snapshot.liveRuns = s.liveRuns;
        snapshot.stuckRuns = s.stuckRuns;
        snapshot.version = s.version;
    } catch (const std::exception&) {
        return EngineSnapshot::unreachable();
    }
    try {
        snapshot.working = activity(client_, stop);
    } catch (const std::exception&) {
        // With this list empty, headline() falls back to the count of live runs.
        snapshot.working.clear();
    }
    try {
        const NextSchedule next = nextSchedule(client_, stop);
        snapshot.next = next.schedule;
        snapshot.nextScheduled = next.scheduled;
    } catch (const std::exception&) {
        snapshot.next.reset();
        snapshot.nextScheduled = false;
    }
    return snapshot;
}

std::optional<std::string> Engine::stop(const StopMark& mark, std::stop_token stop) const
{
    return refusal([&] { stopEngineForUser(client_, mark, stop); });
}

std::optional<std::string> Engine::restart(std::stop_token stop) const
{
    return refusal([&] { restartEngine(client_, stop); });
}

} // namespace pindrel::menubar
