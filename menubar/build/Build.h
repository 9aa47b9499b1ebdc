#pragma once
// Words a bundle's version for the menu: the build that runs, and the build installed on disk.

#include <optional>
#include <string>

namespace pindrel::menubar {

/// "2.4 (812)", "2.4", "build 812" or "unknown build"; an empty text counts as missing.
std::string describeBuild(const std::optional<std::string>& shortVersion, const std::optional<std::string>& build);

/// The build described by the bundle's "Contents/Info.plist" (its short version and build number);
/// "unknown build" when the file is missing, unreadable or not a property list dictionary.
std::string installedBuild(const std::string& bundlePath);

} // namespace pindrel::menubar
