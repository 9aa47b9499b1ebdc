/*
 * Carries the counts of a run check between JSON and ReconcileReport unchanged; nothing here tests
 * whether live, orphaned and failures add up to checked, so callers cannot take that for granted.
 */
#include "records/runcheck/RunCheck.h"

namespace pindrel {

ReconcileReport ReconcileReport::fromJson(const json::Object& o)
{
    ReconcileReport r;
    r.trigger = o.req<std::string>("trigger");
    r.checked = o.req<std::int64_t>("checked");
    r.live = o.req<std::int64_t>("live");
    r.orphaned = o.req<std::int64_t>("orphaned");
    r.failures = o.req<std::int64_t>("failures");
    return r;
}

json::Json ReconcileReport::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "trigger", trigger);
    json::put(o, "checked", checked);
    json::put(o, "live", live);
    json::put(o, "orphaned", orphaned);
    json::put(o, "failures", failures);
    return o;
}

} // namespace pindrel
