#pragma once

#include "records/json/Timestamp.h"

#include <optional>
#include <string>

namespace pindrel {

/// What a support request tells the maker about where the user was and what they run.
struct SupportDiagnostics {
    /// The file that names the computer's hardware model.
    static constexpr const char* kModelFile = "/sys/devices/virtual/dmi/id/product_name";

    std::optional<std::string> screen;
    std::optional<std::string> appVersion;
    std::optional<std::string> engineVersion;
    /// The operating system's version as major.minor.patch.
    std::string macOS;
    /// The computer's hardware model.
    std::optional<std::string> model;
    Timestamp at;

    bool operator==(const SupportDiagnostics&) const = default;

    /// The diagnostics of this moment. An engine version that is empty or "—" counts as none.
    static SupportDiagnostics current(const std::optional<std::string>& screen = std::nullopt,
                                      const std::optional<std::string>& engineVersion = std::nullopt);
    /// The hardware model named by `file` up to its first NUL, trimmed; none when unreadable or empty.
    static std::optional<std::string> readModel(const std::string& file = kModelFile);
};

} // namespace pindrel
