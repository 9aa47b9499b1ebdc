#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>

namespace pindrel {

/// The engine's note on how a type is carried.
struct TypeFinding {
    /// "carried" means the type travels without a problem.
    std::string verdict;
    std::string summary;
    std::optional<std::string> remedy;

    /// Notes may share a summary, so the list of engine notes keys its rows by position.
    const std::string& id() const { return summary; }
    bool isProblem() const { return verdict != "carried"; }

    bool operator==(const TypeFinding&) const = default;

    static TypeFinding fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::TypeFinding> {
    std::size_t operator()(const pindrel::TypeFinding& f) const noexcept;
};
