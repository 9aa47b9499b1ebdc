/*
 * Carries one warning between its JSON object and the struct, and derives its id and hash. Column
 * and remedy are optional; the other fields are read with `req`.
 */
#include "records/mapping/MappingWarning.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

std::string MappingWarning::id() const
{
    // Code "type" on table "orders" without a column gives "type-orders-". Severity, message and
    // remedy are left out, so warnings that differ only there share an id.
    return code + "-" + table + "-" + column.value_or("");
}

MappingWarning MappingWarning::fromJson(const json::Object& o)
{
    MappingWarning w;
    // The names come from `EnumNames<WarningSeverity>`, so a new severity needs an entry there as
    // well as in the enum.
    w.severity = o.req<WarningSeverity>("severity");
    w.code = o.req<std::string>("code");
    w.table = o.req<std::string>("table");
    w.column = o.opt<std::string>("column");
    w.message = o.req<std::string>("message");
    w.remedy = o.opt<std::string>("remedy");
    return w;
}

json::Json MappingWarning::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "severity", severity);
    json::put(o, "code", code);
    json::put(o, "table", table);
    json::put(o, "column", column);
    json::put(o, "message", message);
    json::put(o, "remedy", remedy);
    return o;
}

} // namespace pindrel

std::size_t std::hash<pindrel::MappingWarning>::operator()(const pindrel::MappingWarning& w) const noexcept
{
    // Severity enters as its underlying integer; each optional adds a presence marker first.
    return pindrel::hashing::of(w.severity, w.code, w.table, w.column, w.message, w.remedy);
}
