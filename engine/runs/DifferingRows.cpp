/*
 * Generates the rows in which a compared source and target differ, without storing any. Each row
 * is computed from a run, a table shape, a kind of difference and an index, so asking again for
 * the same row gives the same result. `rowOrigin` first decides which run and index a row belongs
 * to; `differingRow` then derives a seed, the key and the values of each side from that.
 */
#include "engine/runs/DifferingRows.h"

#include "engine/catalogue/Catalogue.h"

#include "records/json/JsonWrite.h"

#include <algorithm>
#include <cstdio>

namespace pindrel::engine {
namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool isNullable(const ComparedTableShape& shape, const std::string& column)
{
    return std::find(shape.nullableColumns.begin(), shape.nullableColumns.end(), column) != shape.nullableColumns.end();
}

// A column value of the row numbered `n`; `salt` differs between the two sides of a changed value.
std::optional<std::string> value(const ComparedTableShape& shape, std::size_t column, std::int64_t n,
                                 std::uint64_t seed, std::uint64_t salt)
{
    const std::string& name = shape.columns[column];
    const std::string& type = shape.types[column];
    // Everything about the value follows from this hash, so equal seed, salt, column and row
    // number give equal text.
    const std::uint64_t h = stableHash(std::to_string(seed + salt) + "/" + name + "/" + std::to_string(n));
    // Nullable columns are null for the hashes divisible by 4.
    if (isNullable(shape, name) && h % 4 == 0)
        return std::nullopt;
    char buffer[64];
    // Must come before the "int" test, which "tinyint(1)" would also pass.
    if (contains(type, "bool") || contains(type, "tinyint(1)"))
        return std::string(contains(type, "bool") ? (h & 1 ? "true" : "false") : (h & 1 ? "1" : "0"));
    if (contains(type, "int"))
        return std::to_string(h % 5000 + 1);
    if (contains(type, "decimal") || contains(type, "numeric")) {
        // Ranges from 1.00 to 900.99; the decimals use other bits of the hash than the whole part.
        std::snprintf(buffer, sizeof buffer, "%llu.%02llu", static_cast<unsigned long long>(h % 900 + 1),
                      static_cast<unsigned long long>((h >> 12) % 100));
        return std::string(buffer);
    }
    if (contains(type, "time") || contains(type, "date")) {
        // The day stays between 1 and 28, so it exists in every month.
        std::snprintf(buffer, sizeof buffer, "2026-%02llu-%02llu %02llu:%02llu:00",
                      static_cast<unsigned long long>(h % 12 + 1), static_cast<unsigned long long>((h >> 8) % 28 + 1),
                      static_cast<unsigned long long>((h >> 16) % 24), static_cast<unsigned long long>((h >> 24) % 60));
        return std::string(buffer);
    }
    if (name == "email")
        return "user" + std::to_string(n) + (salt ? ".old" : "") + "@example.com";
    // Some texts hold the characters that file formats and SQL must escape, and some are empty.
    switch (h % 6) {
    case 0: return std::string("Smith, \"Jr.\" & <Sons>");
    case 1: return std::string("O'Brien");
    // Only a nullable column gets the empty text; others get a text with a line break.
    case 2: return isNullable(shape, name) ? std::string() : std::string("line one\nline two");
    default: return name + " " + std::to_string(h % 997);
    }
}

// The first key column carries `n` and keeps keys apart. Further columns cycle through 1 to 4:
// index 5 gives "2".
RowValues keyOf(const ComparedTableShape& shape, std::int64_t n, std::int64_t index)
{
    RowValues key;
    for (std::size_t k = 0; k < shape.keyColumns.size(); ++k)
        key.push_back(k == 0 ? std::to_string(n) : std::to_string(index % 4 + 1));
    return key;
}

// Follows the order of `shape.columns`. Key columns copy their value from `key`, so both sides of
// a row share the same key whatever the salt.
RowValues valuesOf(const ComparedTableShape& shape, const RowValues& key, std::int64_t n, std::uint64_t seed,
                   std::uint64_t salt)
{
    RowValues out;
    for (std::size_t c = 0; c < shape.columns.size(); ++c) {
        const auto keyAt = std::find(shape.keyColumns.begin(), shape.keyColumns.end(), shape.columns[c]);
        if (keyAt != shape.keyColumns.end())
            out.push_back(key[static_cast<std::size_t>(keyAt - shape.keyColumns.begin())]);
        else
            out.push_back(value(shape, c, n, seed, salt));
    }
    return out;
}

} // namespace

// Rows carried from earlier runs come first, then the run's own. With 3 carried, index 1 is the
// second carried row, and index 5 becomes the run's own index `kKeptRows` + 2.
RowOrigin rowOrigin(const std::string& runID, const ComparedTableShape& shape, DifferenceKind kind,
                    std::int64_t index)
{
    for (const auto& c : shape.carried) {
        const std::int64_t carried = c.size();
        if (c.kind != kind || carried == 0)
            continue;
        if (index < carried)
            return c.at(index);
        // Past the places any earlier run can have listed, so that no key is found twice.
        return {runID, kKeptRows + index - carried};
    }
    return {runID, index};
}

DifferingRow differingRow(const std::string& runID, const ComparedTableShape& shape, DifferenceKind kind,
                          std::int64_t at)
{
    const RowOrigin origin = rowOrigin(runID, shape, kind, at);
    const std::int64_t index = origin.index;
    // Uses the origin's run, not `runID`, so a carried row keeps the key and values it had in the
    // run it came from.
    const std::uint64_t seed = stableHash(origin.run + "/" + shape.sourceTable);
    // Updates and inserts take alternate keys among the source's rows; rows only the target holds lie
    // past them.
    const std::int64_t shift = static_cast<std::int64_t>(seed % 2);
    std::int64_t n = 0;
    // With shift 0, updates take 1, 3, 5 and inserts 2, 4, 6; with shift 1 they swap. The two
    // never share a number under one seed.
    switch (kind) {
    case DifferenceKind::update: n = 1 + index * 2 + shift; break;
    case DifferenceKind::insert: n = 1 + index * 2 + (1 - shift); break;
    case DifferenceKind::delete_: n = 1000000 + index; break;
    }
    DifferingRow row;
    row.key = keyOf(shape, n, index);
    // An insert fills only the source, a deletion only the target, an update both.
    if (kind != DifferenceKind::delete_)
        row.source = valuesOf(shape, row.key, n, seed, 0);
    if (kind == DifferenceKind::delete_)
        row.target = valuesOf(shape, row.key, n, seed, 0);
    if (kind == DifferenceKind::update) {
        // One value differs; the rest are as on the source.
        row.target = row.source;
        std::vector<std::size_t> changeable;
        for (std::size_t c = 0; c < shape.columns.size(); ++c)
            if (std::find(shape.keyColumns.begin(), shape.keyColumns.end(), shape.columns[c]) == shape.keyColumns.end())
                changeable.push_back(c);
        if (!changeable.empty()) {
            // The changed column rotates with the index: among 3 changeable columns, index 4 picks
            // the second.
            const std::size_t c = changeable[static_cast<std::size_t>(index) % changeable.size()];
            auto changed = value(shape, c, n, seed, 7);
            // The other salt can still produce the same value, often so for booleans. The fallback
            // makes the sides differ: "true" becomes "true (old)", and null becomes an empty text.
            if (changed == (*row.source)[c])
                changed = changed ? std::optional<std::string>(*changed + " (old)") : std::optional<std::string>("");
            (*row.target)[c] = changed;
        }
    }
    // The key as a JSON array in key column order. An update with index 1, shift 0 and two key
    // columns gives ["3","2"].
    json::Json key = json::Json::array();
    for (const auto& k : row.key)
        key.push_back(k ? json::Json(*k) : json::Json(nullptr));
    row.keyJSON = key.dump();
    return row;
}

} // namespace pindrel::engine
