#pragma once
// Row review of a finished comparison: pages of differing rows by kind, and excluding rows so that a
// later reconciliation leaves them as they are.

#include "records/comparisons/Comparison.h"
#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pindrel {

/// The kinds of difference. A closed set, built from a raw value only on an exact (case-sensitive) match;
/// it is sent, never decoded.
enum class DifferenceKind { update, insert, delete_ };

inline constexpr std::array<DifferenceKind, 3> allDifferenceKinds{DifferenceKind::update, DifferenceKind::insert,
                                                                  DifferenceKind::delete_};

std::string_view title(DifferenceKind kind);
/// False only for deletes: the source has no such row.
bool showsSource(DifferenceKind kind);
/// False only for inserts: the target has no such row.
bool showsTarget(DifferenceKind kind);
/// How many differences of this kind the table pair holds: `differing`, `missing` or `extra`.
std::int64_t differenceCount(const ComparisonTable& table, DifferenceKind kind);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::DifferenceKind> {
    static constexpr std::array names{std::pair{DifferenceKind::update, std::string_view("update")},
                                      std::pair{DifferenceKind::insert, std::string_view("insert")},
                                      std::pair{DifferenceKind::delete_, std::string_view("delete")}};
};

namespace pindrel {

/// Column values as texts whatever their SQL type; an SQL NULL is absent, distinct from an empty text.
using RowValues = std::vector<std::optional<std::string>>;

/// One differing row.
struct ComparisonRow {
    /// One value per key column.
    RowValues key;
    /// One value per column; absent when the source has no such row.
    std::optional<RowValues> source;
    std::optional<RowValues> target;
    /// A reconciliation will write the row; false once the user has excluded it.
    bool included = false;
    /// The row's key as the engine encodes it: sent back unchanged to name the row.
    std::string keyJSON;

    const std::string& id() const { return keyJSON; }
    bool operator==(const ComparisonRow&) const = default;

    static ComparisonRow fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One page of the differing rows of one table pair and one kind.
struct ComparisonRowPage {
    std::string table;
    /// A `DifferenceKind` raw value, kept as text whatever it holds.
    std::string kind;
    std::vector<std::string> keyColumns;
    std::vector<std::string> columns;
    std::vector<ComparisonRow> rows;
    /// How many differences of this kind the engine keeps for listing (the first ones found).
    std::int64_t kept = 0;
    std::int64_t found = 0;
    /// The first row's position among the kept rows, from 0.
    std::int64_t offset = 0;
    std::int64_t limit = 0;

    /// Only the first `kept` differences can be listed, though a reconciliation acts on all `found`.
    bool truncated() const { return kept < found; }

    static ComparisonRowPage fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The engine's answer to including or excluding rows.
struct RowsIncluded {
    std::int64_t changed = 0;
    /// Rows now excluded across the whole comparison.
    std::int64_t excluded = 0;

    static RowsIncluded fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
