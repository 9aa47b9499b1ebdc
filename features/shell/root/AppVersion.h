#pragma once
// The application's version as the sidebar footer and support requests show it.

#include "client/support/ApplicationVersion.h"

#include <QString>

#include <optional>

namespace pindrel {

/// "v" + short, with " (Build " + build + ")" when a build is given and differs; none without a short version.
std::optional<QString> appVersionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build);

/// The process's version text, from what `setApplicationVersion` (client/support) set.
std::optional<QString> appVersion();

} // namespace pindrel
