/*
 * Converts the result of a connection check between its JSON object and the record. Both
 * directions use the same keys, so a key changed in one must change in the other. Texts that may
 * be missing are optionals, which keeps "not reported" apart from an empty string.
 */
#include "records/connections/ConnectionValidation.h"

namespace pindrel {

// Keys are read in this order, not in the order of the members: if "ok" and "age_seconds" are both
// missing, "ok" is the one reported.
ConnectionValidation ConnectionValidation::fromJson(const json::Object& o)
{
    ConnectionValidation v;
    v.at = o.req<Timestamp>("at");
    v.ok = o.req<bool>("ok");
    v.error = o.opt<std::string>("error");
    v.ageSeconds = o.req<std::int64_t>("age_seconds");
    v.latencyMillis = o.req<std::int64_t>("latency_ms");
    v.serverVersion = o.opt<std::string>("server_version");
    v.engineDetected = o.opt<std::string>("engine_detected");
    v.engineMismatch = o.opt<std::string>("engine_mismatch");
    return v;
}

json::Json ConnectionValidation::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "at", at);
    json::put(o, "ok", ok);
    json::put(o, "error", error);
    json::put(o, "age_seconds", ageSeconds);
    json::put(o, "latency_ms", latencyMillis);
    json::put(o, "server_version", serverVersion);
    json::put(o, "engine_detected", engineDetected);
    json::put(o, "engine_mismatch", engineMismatch);
    return o;
}

} // namespace pindrel
