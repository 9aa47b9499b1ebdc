/*
 * Converts the engine's answer about a tried expression between JSON and ExpressionResult, using
 * the same five keys in both directions, so a key renamed in one function has to be renamed in the
 * other.
 */
#include "records/plans/ExpressionResult.h"

namespace pindrel {

ExpressionResult ExpressionResult::fromJson(const json::Object& o)
{
    ExpressionResult r;
    r.ok = o.req<bool>("ok");
    r.result = o.opt<std::string>("result");
    r.error = o.opt<std::string>("error");
    r.sample = o.opt<std::vector<SampleValue>>("sample");
    r.rowFound = o.req<bool>("row_found");
    return r;
}

json::Json ExpressionResult::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "ok", ok);
    json::put(o, "result", result);
    json::put(o, "error", error);
    json::put(o, "sample", sample);
    json::put(o, "row_found", rowFound);
    return o;
}

} // namespace pindrel
