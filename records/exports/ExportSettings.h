#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>

namespace pindrel {

/// A project's export folders.
struct ExportSettings {
    /// The folder exports go under now.
    std::string root;
    /// The engine's default export folder.
    std::string default_;
    /// `root` was chosen by the user instead of the default.
    bool chosen = false;
    /// The folder the engine suggests for the comparison named in the request.
    std::optional<std::string> suggested;

    bool operator==(const ExportSettings&) const = default;

    static ExportSettings fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
