#pragma once
// The application's version as the sidebar footer and support requests show it.

#include <QString>

#include <optional>

namespace pindrel {

/// "v" + short, with " (Build " + build + ")" when a build is given and differs; none without a short version.
std::optional<QString> appVersionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build);

/// Sets the process's short version and build, once at start, from the build's values.
void setApplicationVersion(const QString& shortVersion, const QString& build);
/// The process's version text, from what `setApplicationVersion` set.
std::optional<QString> appVersion();

} // namespace pindrel
