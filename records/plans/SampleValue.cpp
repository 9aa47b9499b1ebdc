/*
 * Reads and writes one column of a sample row, and hashes it over column and value, the same two
 * members the defaulted equality compares, so the two must change together.
 */
#include "records/plans/SampleValue.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

SampleValue SampleValue::fromJson(const json::Object& o)
{
    SampleValue s;
    s.column = o.req<std::string>("column");
    s.value = o.opt<std::string>("value");
    return s;
}

json::Json SampleValue::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "column", column);
    json::put(o, "value", value);
    return o;
}

} // namespace pindrel

std::size_t std::hash<pindrel::SampleValue>::operator()(const pindrel::SampleValue& s) const noexcept
{
    return pindrel::hashing::of(s.column, s.value);
}
