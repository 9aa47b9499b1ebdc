/*
 * Converts a statement to and from JSON with four required keys; a missing authorised fails the
 * read instead of falling back to the default of false.
 */
#include "records/schemachanges/ApplyStatement.h"

namespace pindrel {

ApplyStatement ApplyStatement::fromJson(const json::Object& o)
{
    ApplyStatement s;
    s.sql = o.req<std::string>("sql");
    s.impact = o.req<ChangeImpact>("impact");
    s.table = o.req<std::string>("table");
    s.authorised = o.req<bool>("authorised");
    return s;
}

json::Json ApplyStatement::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "sql", sql);
    json::put(o, "impact", impact);
    json::put(o, "table", table);
    json::put(o, "authorised", authorised);
    return o;
}

} // namespace pindrel
