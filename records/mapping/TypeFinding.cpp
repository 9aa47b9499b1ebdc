/*
 * Carries one type note between its JSON object and the struct, and hashes it over all its fields.
 */
#include "records/mapping/TypeFinding.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

TypeFinding TypeFinding::fromJson(const json::Object& o)
{
    TypeFinding f;
    // Kept as free text, not an enum: any verdict other than "carried" passes through unchanged
    // and makes `isProblem` true.
    f.verdict = o.req<std::string>("verdict");
    f.summary = o.req<std::string>("summary");
    f.remedy = o.opt<std::string>("remedy");
    return f;
}

json::Json TypeFinding::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "verdict", verdict);
    json::put(o, "summary", summary);
    json::put(o, "remedy", remedy);
    return o;
}

} // namespace pindrel

std::size_t std::hash<pindrel::TypeFinding>::operator()(const pindrel::TypeFinding& f) const noexcept
{
    return pindrel::hashing::of(f.verdict, f.summary, f.remedy);
}
