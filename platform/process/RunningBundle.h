#pragma once

#include <optional>
#include <string>

namespace pindrel::platform {

/// The running program's own executable file.
std::string runningExecutablePath();

/// The bundle that holds an executable laid out as "X.app/Contents/MacOS/X": the folder two levels
/// above the executable's folder, when its name has the extension "app" (exactly). None otherwise.
std::optional<std::string> bundleOf(const std::string& executablePath);

} // namespace pindrel::platform
