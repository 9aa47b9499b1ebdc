/*
 * Copies a plan's two scripts and their statement counts between JSON and PlanHooks; the counts
 * are taken from the reply as they stand and are not recomputed from the script text.
 */
#include "records/plans/PlanHooks.h"

namespace pindrel {

PlanHooks PlanHooks::fromJson(const json::Object& o)
{
    PlanHooks h;
    h.beforeSQL = o.req<std::string>("before_sql");
    h.afterSQL = o.req<std::string>("after_sql");
    h.beforeStatements = o.req<std::int64_t>("before_statements");
    h.afterStatements = o.req<std::int64_t>("after_statements");
    return h;
}

json::Json PlanHooks::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "before_sql", beforeSQL);
    json::put(o, "after_sql", afterSQL);
    json::put(o, "before_statements", beforeStatements);
    json::put(o, "after_statements", afterStatements);
    return o;
}

} // namespace pindrel
