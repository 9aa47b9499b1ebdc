#pragma once
// The fields every run record shares (snapshot runs, comparisons, reconciliations), read and written in
// one place. Each record calls these where its own key list puts them, so the wire order stays its own:
// the head first, then the record's endpoints, then the times and the outcome.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>

namespace pindrel::runs {

template <class Run>
concept RunRecord = requires(Run& r) {
    r.runID;
    r.planID;
    r.planName;
    r.name;
    r.state;
    r.liveHere;
    r.startedAt;
    r.completedAt;
    r.heartbeatAt;
    r.reason;
    r.detail;
};

/// A snapshot run says whether the user named it, between its name and its state.
template <class Run>
concept HasNamed = requires(Run& r) { r.named; };

/// Comparisons carry no remedy.
template <class Run>
concept HasRemedy = requires(Run& r) { r.remedy; };

/// "run_id", "plan_id", "plan_name", "name", ("named"), "state", "live_here".
template <RunRecord Run>
void readHead(const json::Object& o, Run& r)
{
    r.runID = o.req<std::string>("run_id");
    r.planID = o.req<std::string>("plan_id");
    r.planName = o.req<std::string>("plan_name");
    r.name = o.req<std::string>("name");
    if constexpr (HasNamed<Run>)
        r.named = o.req<bool>("named");
    r.state = o.req<std::string>("state");
    r.liveHere = o.req<bool>("live_here");
}

template <RunRecord Run>
void writeHead(json::Json& j, const Run& r)
{
    json::put(j, "run_id", r.runID);
    json::put(j, "plan_id", r.planID);
    json::put(j, "plan_name", r.planName);
    json::put(j, "name", r.name);
    if constexpr (HasNamed<Run>)
        json::put(j, "named", r.named);
    json::put(j, "state", r.state);
    json::put(j, "live_here", r.liveHere);
}

/// "started_at", "completed_at", "heartbeat_at", "reason", "detail", ("remedy"); all optional.
template <RunRecord Run>
void readTimesAndOutcome(const json::Object& o, Run& r)
{
    r.startedAt = o.opt<Timestamp>("started_at");
    r.completedAt = o.opt<Timestamp>("completed_at");
    r.heartbeatAt = o.opt<Timestamp>("heartbeat_at");
    r.reason = o.opt<std::string>("reason");
    r.detail = o.opt<std::string>("detail");
    if constexpr (HasRemedy<Run>)
        r.remedy = o.opt<std::string>("remedy");
}

template <RunRecord Run>
void writeTimesAndOutcome(json::Json& j, const Run& r)
{
    json::put(j, "started_at", r.startedAt);
    json::put(j, "completed_at", r.completedAt);
    json::put(j, "heartbeat_at", r.heartbeatAt);
    json::put(j, "reason", r.reason);
    json::put(j, "detail", r.detail);
    if constexpr (HasRemedy<Run>)
        json::put(j, "remedy", r.remedy);
}

} // namespace pindrel::runs
