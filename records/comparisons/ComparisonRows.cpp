/*
 * Converts pages of differing rows and the answers about excluded rows between JSON and records,
 * and maps each kind of difference to its title, its visible sides and its count. Column values
 * need special care because an SQL NULL must survive the trip in both directions. Reading goes
 * through a small wrapper type that is then unpacked into plain optional texts, and writing goes
 * through writeValues(). Key, source and target values share this path.
 */
#include "records/comparisons/ComparisonRows.h"

namespace pindrel {
namespace {

// One entry of a value list: a text, or null for an SQL NULL.
struct NullableText {
    std::optional<std::string> text;

    // Gives list reading an element type that accepts null, which a plain text element would not
    // express. The null test comes first, so string() is not called on a null.
    static NullableText fromJson(const json::Value& v)
    {
        return NullableText{v.isNull() ? std::nullopt : std::optional(v.string())};
    }
};

RowValues toRowValues(std::vector<NullableText> entries)
{
    RowValues out;
    out.reserve(entries.size());
    // The list is taken by value and its texts are moved out, which avoids copying long column
    // values.
    for (auto& entry : entries)
        out.push_back(std::move(entry.text));
    return out;
}

std::optional<RowValues> toRowValues(std::optional<std::vector<NullableText>> entries)
{
    if (!entries)
        return std::nullopt;
    // Dereferencing selects the overload for a plain list, so this does not call itself. An empty
    // list stays an empty list and does not become absent.
    return toRowValues(std::move(*entries));
}

json::Json writeValues(const RowValues& values)
{
    json::Json array = json::Json::array();
    // The values "7", NULL and an empty text become ["7", null, ""], so NULL and empty stay apart.
    for (const auto& value : values)
        array.push_back(value ? json::Json(*value) : json::Json(nullptr));
    return array;
}

} // namespace

std::string_view title(DifferenceKind kind)
{
    switch (kind) {
    case DifferenceKind::update: return "To be updated";
    case DifferenceKind::insert: return "To be inserted";
    case DifferenceKind::delete_: return "To be deleted";
    }
    // Reached only by a value outside the enumeration. With no default case, compilers can warn
    // when a new kind is left out of the switch.
    return {};
}

bool showsSource(DifferenceKind kind) { return kind != DifferenceKind::delete_; }
bool showsTarget(DifferenceKind kind) { return kind != DifferenceKind::insert; }

// Kinds are named after the action and the counters after the finding: with `differing` 4,
// `missing` 2 and `extra` 1, asking for inserts gives 2.
std::int64_t differenceCount(const ComparisonTable& table, DifferenceKind kind)
{
    switch (kind) {
    case DifferenceKind::update: return table.differing;
    case DifferenceKind::insert: return table.missing;
    case DifferenceKind::delete_: return table.extra;
    }
    return 0;
}

ComparisonRow ComparisonRow::fromJson(const json::Object& o)
{
    ComparisonRow r;
    r.key = toRowValues(o.req<std::vector<NullableText>>("key"));
    // Either side may be absent, as a row to insert has no target and a row to delete has no
    // source; the key is required.
    r.source = toRowValues(o.opt<std::vector<NullableText>>("source"));
    r.target = toRowValues(o.opt<std::vector<NullableText>>("target"));
    r.included = o.req<bool>("included");
    r.keyJSON = o.req<std::string>("key_json");
    return r;
}

json::Json ComparisonRow::toJson() const
{
    json::Json j = json::Json::object();
    j["key"] = writeValues(key);
    // An absent side is left out of the object altogether, while a NULL inside a present side is
    // written as null.
    if (source)
        j["source"] = writeValues(*source);
    if (target)
        j["target"] = writeValues(*target);
    json::put(j, "included", included);
    json::put(j, "key_json", keyJSON);
    return j;
}

ComparisonRowPage ComparisonRowPage::fromJson(const json::Object& o)
{
    ComparisonRowPage p;
    p.table = o.req<std::string>("table");
    p.kind = o.req<std::string>("kind");
    p.keyColumns = o.req<std::vector<std::string>>("key_columns");
    p.columns = o.req<std::vector<std::string>>("columns");
    p.rows = o.req<std::vector<ComparisonRow>>("rows");
    p.kept = o.req<std::int64_t>("kept");
    p.found = o.req<std::int64_t>("found");
    p.offset = o.req<std::int64_t>("offset");
    p.limit = o.req<std::int64_t>("limit");
    return p;
}

json::Json ComparisonRowPage::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "table", table);
    json::put(j, "kind", kind);
    json::put(j, "key_columns", keyColumns);
    json::put(j, "columns", columns);
    json::put(j, "rows", rows);
    json::put(j, "kept", kept);
    json::put(j, "found", found);
    json::put(j, "offset", offset);
    json::put(j, "limit", limit);
    return j;
}

RowsIncluded RowsIncluded::fromJson(const json::Object& o)
{
    // Filled by position, so the order here must follow the order of the struct's fields. Both are
    // integers, and a swap would compile unnoticed.
    return RowsIncluded{o.req<std::int64_t>("changed"), o.req<std::int64_t>("excluded")};
}

json::Json RowsIncluded::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "changed", changed);
    json::put(j, "excluded", excluded);
    return j;
}

} // namespace pindrel
