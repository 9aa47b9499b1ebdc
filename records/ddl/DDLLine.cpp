/*
 * Converts a display line to and from JSON and hashes it over the same two fields that equality
 * compares.
 */
#include "records/ddl/DDLLine.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

// The cast to a signed type can give a negative id: a hash of 2^64 - 1 becomes -1.
std::int64_t DDLLine::id() const { return static_cast<std::int64_t>(std::hash<DDLLine>{}(*this)); }

DDLLine DDLLine::fromJson(const json::Object& o)
{
    DDLLine l;
    l.text = o.req<std::string>("text");
    l.differs = o.req<bool>("differs");
    return l;
}

json::Json DDLLine::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "text", text);
    json::put(o, "differs", differs);
    return o;
}

} // namespace pindrel

std::size_t std::hash<pindrel::DDLLine>::operator()(const pindrel::DDLLine& l) const noexcept
{
    return pindrel::hashing::of(l.text, l.differs);
}
