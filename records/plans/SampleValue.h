#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>

namespace pindrel {

/// One column of the row an expression was tried on; identified by `column`.
struct SampleValue {
    std::string column;
    /// None for SQL NULL.
    std::optional<std::string> value;

    const std::string& id() const { return column; }

    bool operator==(const SampleValue&) const = default;

    static SampleValue fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::SampleValue> {
    std::size_t operator()(const pindrel::SampleValue& s) const noexcept;
};
