#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/schemachanges/ChangeImpact.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel {

/// The engine's account of one applied statement.
struct ApplyResult {
    std::string sql;
    std::string table;
    ChangeImpact impact = ChangeImpact::additive;
    /// The statement ran and succeeded.
    bool ok = false;
    std::optional<std::string> error;
    /// The statement was not attempted.
    bool skipped = false;
    std::int64_t durationMS = 0;

    /// A hash of the SQL, stable within one run only. Results may share it, so lists of results key
    /// their rows by position.
    std::string id() const;

    bool operator==(const ApplyResult&) const = default;

    static ApplyResult fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::ApplyResult> {
    std::size_t operator()(const pindrel::ApplyResult& r) const noexcept;
};
