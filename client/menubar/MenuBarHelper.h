#pragma once
// The application's control of the menu bar item, a separate program with its own login agent: is the
// agent installed, is the item showing, and show it. Nothing is kept between calls.
//
// `isShowing` and `show` run systemctl or ask the session bus and block while they do: call them off the
// GUI thread.

#include "platform/paths/Paths.h"
#include "platform/servicemanager/ServiceManager.h"
#include "platform/session/RunningApplications.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace pindrel::MenuBarHelper {

/// The menu bar item's login-agent label, which is also its bundle identifier and bus name.
inline constexpr std::string_view label = platform::kMenuBarLabel;
/// The shipped menu bar item's place inside a bundle.
inline constexpr std::string_view kBundledItemPath = "Contents/Library/LoginItems/PindrelMenuBar.app";
/// Its executable inside the item's own bundle.
inline constexpr std::string_view kItemExecutable = "Contents/MacOS/PindrelMenuBar";

/// The login agent's unit file.
std::string plistPath();
/// The menu bar item shipped inside the running program's bundle.
std::optional<std::string> bundledURL();
/// The menu bar item shipped inside the bundle of the given executable.
std::optional<std::string> bundledURL(const std::string& runningExecutable);

/// Where the helper looks; tests point these elsewhere.
struct Setup {
    std::string unitPath = plistPath();
    std::optional<std::string> bundled = bundledURL();
    platform::ServiceManager serviceManager{};
    std::shared_ptr<const platform::RunningApplications> runningApplications =
        std::make_shared<platform::SessionBusApplications>();
    std::chrono::duration<double> appearWithin = std::chrono::seconds(35);
};

bool isInstalled(const Setup& setup = {});
bool isShowing(const Setup& setup = {}, std::stop_token stop = {});
/// Absent when the item shows; otherwise the reason it does not.
std::optional<std::string> show(const Setup& setup = {}, std::stop_token stop = {});

} // namespace pindrel::MenuBarHelper
