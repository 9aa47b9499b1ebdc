/*
 * Hashes a discovered column and converts it to and from JSON. The hash covers the same fields as
 * the defaulted equality, which keeps equal columns equal in hash, as unordered containers need.
 */
#include "records/schema/DiscoveredColumn.h"

#include "records/schema/HashCombine.h"

namespace pindrel {

// Two columns that share a name but have ordinals 1 and 2 are unequal, and the ordinal feeds that
// difference into the seed.
std::size_t DiscoveredColumn::hash() const
{
    std::size_t seed = 0;
    hashCombine(seed, name);
    hashCombine(seed, ordinal);
    hashCombine(seed, dataType);
    hashCombine(seed, columnType);
    hashCombine(seed, nullable);
    hashCombine(seed, primaryKey);
    hashCombine(seed, generated);
    return seed;
}

// All seven keys are required, so a column missing one fails to read instead of keeping a default
// such as nullable = false.
DiscoveredColumn DiscoveredColumn::fromJson(const json::Object& o)
{
    DiscoveredColumn c;
    c.name = o.req<std::string>("name");
    c.ordinal = o.req<std::int64_t>("ordinal");
    c.nullable = o.req<bool>("nullable");
    c.generated = o.req<bool>("generated");
    c.dataType = o.req<std::string>("data_type");
    c.columnType = o.req<std::string>("column_type");
    c.primaryKey = o.req<bool>("primary_key");
    return c;
}

json::Json DiscoveredColumn::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "name", name);
    json::put(o, "ordinal", ordinal);
    json::put(o, "nullable", nullable);
    json::put(o, "generated", generated);
    json::put(o, "data_type", dataType);
    json::put(o, "column_type", columnType);
    json::put(o, "primary_key", primaryKey);
    return o;
}

} // namespace pindrel
