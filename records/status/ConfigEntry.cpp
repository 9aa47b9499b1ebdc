/*
 * Converts a configuration entry to and from a JSON object, using the same four keys both ways.
 */
#include "records/status/ConfigEntry.h"

namespace pindrel {

ConfigEntry ConfigEntry::fromJson(const json::Object& o)
{
    ConfigEntry e;
    e.key = o.req<std::string>("key");
    e.value = o.req<std::string>("value");
    e.source = o.req<std::string>("source");
    e.kind = o.req<std::string>("kind");
    return e;
}

json::Json ConfigEntry::toJson() const
{
    json::Json o = json::Json::object();
    // Keys must match those fromJson reads, or a round trip breaks.
    json::put(o, "key", key);
    json::put(o, "value", value);
    json::put(o, "source", source);
    json::put(o, "kind", kind);
    return o;
}

} // namespace pindrel
