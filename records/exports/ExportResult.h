#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The engine's account of one export.
struct ExportResult {
    /// The paths written, in the engine's order.
    std::vector<std::string> files;
    /// The format written, in the engine's words (free text).
    std::string format;
    std::optional<std::string> note;

    bool operator==(const ExportResult&) const = default;

    static ExportResult fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
