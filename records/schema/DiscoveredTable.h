#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/schema/DiscoveredColumn.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pindrel {

/// One table of a discovered database; identified by its name.
struct DiscoveredTable {
    std::string name;
    /// The storage engine the server reports for the table.
    std::string engine;
    std::vector<DiscoveredColumn> columns;
    /// The primary-key column names in key order; empty when the table has none.
    std::vector<std::string> primaryKey;
    std::int64_t rowEstimate = 0;

    const std::string& id() const { return name; }
    bool operator==(const DiscoveredTable&) const = default;
    std::size_t hash() const;

    static DiscoveredTable fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::DiscoveredTable> {
    std::size_t operator()(const pindrel::DiscoveredTable& table) const { return table.hash(); }
};
