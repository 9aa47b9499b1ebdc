/*
 * Converts the table counts of a DDL comparison to and from JSON.
 */
#include "records/ddl/DDLSummary.h"

namespace pindrel {

// All five counts are required, so a missing one is reported rather than read as zero. They aren't
// checked against each other or for negative values.
DDLSummary DDLSummary::fromJson(const json::Object& o)
{
    DDLSummary s;
    s.identical = o.req<std::int64_t>("identical");
    s.different = o.req<std::int64_t>("different");
    s.cosmetic = o.req<std::int64_t>("cosmetic");
    s.sourceOnly = o.req<std::int64_t>("source_only");
    s.targetOnly = o.req<std::int64_t>("target_only");
    return s;
}

json::Json DDLSummary::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "identical", identical);
    json::put(o, "different", different);
    json::put(o, "cosmetic", cosmetic);
    json::put(o, "source_only", sourceOnly);
    json::put(o, "target_only", targetOnly);
    return o;
}

} // namespace pindrel
