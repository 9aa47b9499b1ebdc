#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/schemachanges/ChangeImpact.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel {

/// One planned schema change.
struct SchemaChange {
    std::string kind;
    ChangeImpact impact = ChangeImpact::additive;
    std::string table;
    std::optional<std::string> column;
    /// The statement that makes the change.
    std::string sql;
    std::string rationale;
    std::optional<std::string> risk;
    /// The engine's estimate of the rows the statement touches.
    std::int64_t rowsAffected = 0;
    /// A warning that holds because the two sides run different database engines.
    std::optional<std::string> crossEngineRisk;

    bool isDestructive() const { return impact == ChangeImpact::destructive; }
    /// kind-table-column-hash of the SQL, stable within one run only. Changes may share it, so lists of
    /// changes key their rows by position.
    std::string id() const;

    bool operator==(const SchemaChange&) const = default;

    static SchemaChange fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::SchemaChange> {
    std::size_t operator()(const pindrel::SchemaChange& c) const noexcept;
};
