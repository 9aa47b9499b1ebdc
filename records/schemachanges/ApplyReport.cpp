/*
 * Reads and writes the apply reply, whose three counts sit in a nested summary object that
 * report() later flattens beside the results.
 */
#include "records/schemachanges/ApplyReport.h"

namespace pindrel {

ApplyEnvelope::Summary ApplyEnvelope::Summary::fromJson(const json::Object& o)
{
    Summary s;
    s.applied = o.req<std::int64_t>("applied");
    s.failed = o.req<std::int64_t>("failed");
    s.skipped = o.req<std::int64_t>("skipped");
    return s;
}

json::Json ApplyEnvelope::Summary::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "applied", applied);
    json::put(o, "failed", failed);
    json::put(o, "skipped", skipped);
    return o;
}

ApplyEnvelope ApplyEnvelope::fromJson(const json::Object& o)
{
    ApplyEnvelope e;
    e.results = o.req<std::vector<ApplyResult>>("results");
    // Required as a whole, with each of its counts required in turn.
    e.summary = o.req<Summary>("summary");
    // Taken from the reply, not worked out from the counts, so a reply with failed = 1 and
    // complete = true is read as it stands.
    e.complete = o.req<bool>("complete");
    return e;
}

json::Json ApplyEnvelope::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "results", results);
    json::put(o, "summary", summary);
    json::put(o, "complete", complete);
    return o;
}

} // namespace pindrel
