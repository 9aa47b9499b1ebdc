#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pindrel {

/// The engine's top-level container of connections, plans, runs and schedules; identified by `id`.
struct DaemonProject {
    std::string id;
    std::string name;
    /// "active" or "archived" as the application sends them; any text is kept when read.
    std::string status;
    Timestamp createdAt;
    /// Absent when the project was never opened.
    std::optional<Timestamp> lastOpenedAt;
    std::int64_t connections = 0;
    std::int64_t plans = 0;
    std::int64_t runs = 0;

    bool operator==(const DaemonProject&) const = default;

    bool isArchived() const { return status == "archived"; }
    /// No connections and no plans; runs do not count.
    bool isEmpty() const { return connections == 0 && plans == 0; }

    static DaemonProject fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::DaemonProject> {
    std::size_t operator()(const pindrel::DaemonProject& p) const noexcept;
};
