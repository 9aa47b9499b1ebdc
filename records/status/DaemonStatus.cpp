/*
 * Maps the status reply to and from JSON; the counts travel as live_runs and stuck_runs, unlike
 * their member names.
 */
#include "records/status/DaemonStatus.h"

namespace pindrel {

DaemonStatus DaemonStatus::fromJson(const json::Object& o)
{
    DaemonStatus s;
    // Kept as plain text, so a word other than "running" or "attention" still loads.
    s.engine = o.req<std::string>("engine");
    s.epoch = o.req<std::string>("epoch");
    s.version = o.req<std::string>("version");
    s.liveRuns = o.req<std::int64_t>("live_runs");
    s.stuckRuns = o.req<std::int64_t>("stuck_runs");
    return s;
}

json::Json DaemonStatus::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "engine", engine);
    json::put(o, "epoch", epoch);
    json::put(o, "version", version);
    json::put(o, "live_runs", liveRuns);
    json::put(o, "stuck_runs", stuckRuns);
    return o;
}

} // namespace pindrel
