#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>

namespace pindrel {

/// One way in which a saved plan and the live schemas no longer agree.
struct Drift {
    std::string kind;
    std::string side;
    std::string table;
    std::optional<std::string> column;
    std::string detail;
    /// The engine folds this change into the plan by itself.
    bool applied = false;
    /// The change blocks the plan until it is resolved.
    bool blocking = false;

    /// kind-side-table-column (empty column when none). Drifts may share it, so lists of drifts key
    /// their rows by position.
    std::string id() const;

    bool operator==(const Drift&) const = default;

    static Drift fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::Drift> {
    std::size_t operator()(const pindrel::Drift& d) const noexcept;
};
