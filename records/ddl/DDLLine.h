#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <string>

namespace pindrel {

/// One display line of a CREATE TABLE statement.
struct DDLLine {
    std::string text;
    /// The line differs from the other side.
    bool differs = false;

    /// A hash of text and flag, stable within one run only. Equal lines share it (a statement often
    /// repeats a line), so lists of lines key their rows by position.
    std::int64_t id() const;

    bool operator==(const DDLLine&) const = default;

    static DDLLine fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::DDLLine> {
    std::size_t operator()(const pindrel::DDLLine& l) const noexcept;
};
