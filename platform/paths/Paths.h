#pragma once

#include <string>

namespace pindrel::platform {

inline constexpr const char* kApplicationID = "org.pindrel.desktop";
inline constexpr const char* kEngineLabel = "org.pindrel.desktop.engine";
inline constexpr const char* kMenuBarLabel = "org.pindrel.desktop.menubar";

/// `$HOME` when set and absolute, else the password database's home of the real user id.
std::string homeFolder();
/// The application's support folder under the home (".local/share/" + application id).
std::string applicationSupportFolder();
/// The engine's socket in the application's support folder.
std::string engineSocketPath();
/// Where a child engine's logs go (".local/state/Pindrel").
std::string logsFolder();
/// The user's service-manager unit folder (".config/systemd/user").
std::string userUnitFolder();
/// The unit file of a login agent with the given label.
std::string userUnitPath(const std::string& label);

} // namespace pindrel::platform
