/*
 * Converts a mapping to and from an object whose single key, "pairs", holds the list of table
 * pairs.
 */
#include "records/mapping/Mapping.h"

namespace pindrel {

Mapping Mapping::fromJson(const json::Object& o)
{
    return Mapping{o.req<std::vector<TablePair>>("pairs")};
}

json::Json Mapping::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "pairs", pairs);
    return o;
}

} // namespace pindrel
