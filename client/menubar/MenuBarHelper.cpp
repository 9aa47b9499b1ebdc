/*
 * Finds out whether the tray item is showing and starts it if not. An installed unit file puts the
 * service manager in charge of both the check and the start; without one, the session's running
 * applications are asked and the bundled item is launched directly. Either start is followed by
 * polling until the item shows or time runs out.
 */
#include "client/menubar/MenuBarHelper.h"

#include "platform/process/BootClock.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/RunningBundle.h"
#include "platform/process/Spawn.h"

#include <sys/stat.h>

namespace pindrel::MenuBarHelper {
namespace {

constexpr auto kAppearStep = std::chrono::milliseconds(200);

bool exists(const std::string& path)
{
    // Looks at the entry itself without following it, so a symbolic link whose target is gone
    // still counts as existing.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> appeared(const Setup& setup, std::chrono::duration<double> within, std::stop_token stop)
{
    const auto deadline = platform::deadlineAfter(within);
    for (;;) {
        // Taken before the look, so one more look follows the deadline: an item that came up
        // during the last sleep is still found. A stop request also makes this the final round.
        const bool beforeDeadline = platform::BootClock::now() < deadline && !stop.stop_requested();
        if (isShowing(setup, stop))
            return std::nullopt;
        if (!beforeDeadline)
            return "The system tray item was started and did not appear.";
        platform::sleepFor(kAppearStep, stop);
    }
}

// Opens the shipped item as the desktop would: its executable, detached in its own session.
std::optional<std::string> open(const std::string& item)
{
    // An item at X.app is started from X.app/Contents/MacOS/PindrelMenuBar.
    const std::string executable = item + "/" + std::string(kItemExecutable);
    const platform::DetachedStart start = platform::startDetached(executable, {}, -1, -1);
    if (!start.process)
        return platform::systemErrorText(start.error);
    return std::nullopt;
}

} // namespace

std::string plistPath() { return platform::userUnitPath(std::string(label)); }

std::optional<std::string> bundledURL() { return bundledURL(platform::runningExecutablePath()); }

std::optional<std::string> bundledURL(const std::string& runningExecutable)
{
    const auto bundle = platform::bundleOf(runningExecutable);
    if (!bundle)
        return std::nullopt;
    return *bundle + "/" + std::string(kBundledItemPath);
}

bool isInstalled(const Setup& setup) { return exists(setup.unitPath); }

bool isShowing(const Setup& setup, std::stop_token stop)
{
    if (exists(setup.unitPath))
        return setup.serviceManager.isRunning(std::string(label), std::move(stop));
    // With no application list set, the item counts as not showing.
    return setup.runningApplications && setup.runningApplications->isRunning(std::string(label));
}

std::optional<std::string> show(const Setup& setup, std::stop_token stop)
{
    if (isShowing(setup, stop))
        return std::nullopt;
    if (exists(setup.unitPath)) {
        const platform::ServiceRun run = setup.serviceManager.kickstart(std::string(label), false, stop);
        if (!run.launched)
            return run.output;
        // The command ran but failed: its own output is the reason, with a fixed sentence when it
        // printed nothing, so the caller never gets an empty one.
        if (run.status != 0)
            return run.output.empty() ? "systemctl could not start " + std::string(label) + "." : run.output;
        return appeared(setup, setup.appearWithin, stop);
    }
    if (!setup.bundled || !exists(*setup.bundled))
        return "This build does not include the system tray item.";
    if (auto failure = open(*setup.bundled))
        return failure;
    return appeared(setup, setup.appearWithin, stop);
}

} // namespace pindrel::MenuBarHelper
