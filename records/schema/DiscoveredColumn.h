#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pindrel {

/// One column of a discovered table; identified by its name (two columns may share one).
struct DiscoveredColumn {
    std::string name;
    /// The column's position as the engine numbers it.
    std::int64_t ordinal = 0;
    std::string dataType;
    /// The full type as the server declares it.
    std::string columnType;
    bool nullable = false;
    bool primaryKey = false;
    /// Computed by the server.
    bool generated = false;

    const std::string& id() const { return name; }
    bool operator==(const DiscoveredColumn&) const = default;
    std::size_t hash() const;

    static DiscoveredColumn fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::DiscoveredColumn> {
    std::size_t operator()(const pindrel::DiscoveredColumn& column) const { return column.hash(); }
};
