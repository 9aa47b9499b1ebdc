/*
 * Carries one drift between its JSON object and the struct, and derives its display id and hash.
 * The column is the one optional field, and each method treats its absence in its own way.
 */
#include "records/mapping/Drift.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

std::string Drift::id() const
{
    // With side "target", table "orders" and no column, the id ends in "-target-orders-". The last
    // hyphen stays, and an absent column gives the same id as an empty one.
    return kind + "-" + side + "-" + table + "-" + column.value_or("");
}

Drift Drift::fromJson(const json::Object& o)
{
    Drift d;
    d.kind = o.req<std::string>("kind");
    d.side = o.req<std::string>("side");
    d.table = o.req<std::string>("table");
    d.column = o.opt<std::string>("column");
    d.detail = o.req<std::string>("detail");
    d.applied = o.req<bool>("applied");
    d.blocking = o.req<bool>("blocking");
    return d;
}

json::Json Drift::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "kind", kind);
    json::put(o, "side", side);
    json::put(o, "table", table);
    json::put(o, "column", column);
    json::put(o, "detail", detail);
    json::put(o, "applied", applied);
    json::put(o, "blocking", blocking);
    return o;
}

} // namespace pindrel

std::size_t std::hash<pindrel::Drift>::operator()(const pindrel::Drift& d) const noexcept
{
    // Unlike `id`, this tells an absent column from an empty one: the optional's presence marker
    // is mixed in before any text.
    return pindrel::hashing::of(d.kind, d.side, d.table, d.column, d.detail, d.applied, d.blocking);
}
