#pragma once
// The running program's version, set once at start from the build's values: the short version in
// QCoreApplication's own field, the build beside it. Support requests and the window read it here.

#include <QString>

#include <optional>

namespace pindrel {

/// Sets the process's short version and build.
void setApplicationVersion(const QString& shortVersion, const QString& build);
/// None when no short version was set.
std::optional<QString> applicationShortVersion();
/// None when no build was set.
std::optional<QString> applicationBuild();

} // namespace pindrel
