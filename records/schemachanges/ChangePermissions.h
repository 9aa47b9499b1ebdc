#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// Whether the destination user may apply a plan.
struct ChangePermissions {
    /// The user whose privileges the engine examined.
    std::optional<std::string> user;
    /// The privileges that user lacks; absent is not the same as empty.
    std::optional<std::vector<std::string>> missing;
    bool canApply = false;
    /// Why the check itself failed.
    std::optional<std::string> error;

    static ChangePermissions fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
