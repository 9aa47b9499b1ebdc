/*
 * Hashes a discovered table, columns included, and converts it to and from JSON, where its columns
 * are read and written as nested records.
 */
#include "records/schema/DiscoveredTable.h"

#include "records/schema/HashCombine.h"

namespace pindrel {

std::size_t DiscoveredTable::hash() const
{
    std::size_t seed = 0;
    hashCombine(seed, name);
    hashCombine(seed, engine);
    // Each list's length goes in before its elements, marking where the columns end and the key
    // names begin; a key of "a", "b" contributes 2, "a", "b".
    hashCombine(seed, columns.size());
    for (const DiscoveredColumn& column : columns)
        hashCombine(seed, column);
    hashCombine(seed, primaryKey.size());
    for (const std::string& key : primaryKey)
        hashCombine(seed, key);
    hashCombine(seed, rowEstimate);
    return seed;
}

DiscoveredTable DiscoveredTable::fromJson(const json::Object& o)
{
    DiscoveredTable t;
    t.name = o.req<std::string>("name");
    t.engine = o.req<std::string>("engine");
    t.columns = o.req<std::vector<DiscoveredColumn>>("columns");
    // Read separately from the columns' own primary-key flags, with no check that the two agree.
    t.primaryKey = o.req<std::vector<std::string>>("primary_key");
    t.rowEstimate = o.req<std::int64_t>("row_estimate");
    return t;
}

json::Json DiscoveredTable::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "name", name);
    json::put(o, "engine", engine);
    json::put(o, "columns", columns);
    json::put(o, "primary_key", primaryKey);
    json::put(o, "row_estimate", rowEstimate);
    return o;
}

} // namespace pindrel
