/*
 * Converts one column pair to and from its JSON object and hashes it. Each key is read with `req`,
 * so a pair without an expression or cast carries an empty string there, not a missing key. The
 * key names in `fromJson` and `toJson` must stay the same for a pair to survive the round trip.
 */
#include "records/mapping/ColumnPair.h"

#include "records/mapping/RecordHash.h"

namespace pindrel {

ColumnPair ColumnPair::fromJson(const json::Object& o)
{
    ColumnPair c;
    c.included = o.req<bool>("included");
    c.key = o.req<bool>("key");
    c.expression = o.req<std::string>("expression");
    c.cast = o.req<std::string>("cast");
    c.sourceColumn = o.req<std::string>("source_column");
    c.targetColumn = o.req<std::string>("target_column");
    c.sourceType = o.req<std::string>("source_type");
    c.targetType = o.req<std::string>("target_type");
    return c;
}

json::Json ColumnPair::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "included", included);
    json::put(o, "key", key);
    json::put(o, "expression", expression);
    json::put(o, "cast", cast);
    json::put(o, "source_column", sourceColumn);
    json::put(o, "target_column", targetColumn);
    json::put(o, "source_type", sourceType);
    json::put(o, "target_type", targetType);
    return o;
}

} // namespace pindrel

std::size_t std::hash<pindrel::ColumnPair>::operator()(const pindrel::ColumnPair& c) const noexcept
{
    // Takes in each field the defaulted `operator==` compares, so equal pairs hash alike. A field
    // added to the struct joins the equality by itself but must be added here by hand.
    return pindrel::hashing::of(c.sourceColumn, c.targetColumn, c.included, c.key, c.expression, c.cast,
                                c.sourceType, c.targetType);
}
