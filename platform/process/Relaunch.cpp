/*
 * Arranges for the bundle to be opened again once this process is gone. startRelaunchWaiter finds
 * the executable from the running program's path, builds the shell command that polls our pid, and
 * starts it detached so that it survives us.
 */
#include "platform/process/Relaunch.h"

#include "platform/process/DetachedProcess.h"
#include "platform/process/RunningBundle.h"

#include <unistd.h>

#include <filesystem>

namespace pindrel::platform {
namespace {

// A fixed script: the process id and the executable arrive as "$1" and "$2".
constexpr const char* kWaiterScript = "while /bin/kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$2\"";
// The kernel marks the link of an executable replaced on disk.
constexpr std::string_view kDeletedMark = " (deleted)";

} // namespace

std::vector<std::string> relaunchWaiterCommand(pid_t pid, const std::string& executable)
{
    // The argument after the script becomes "$0", which puts the pid in "$1" and the executable in
    // "$2".
    return {"/bin/sh", "-c", kWaiterScript, "pindrel-relaunch", std::to_string(pid), executable};
}

std::optional<std::string> bundleExecutableToRelaunch(const std::string& runningExecutable)
{
    std::string path = runningExecutable;
    // Without this the mark would stay in the file name: "/a/X.app/Contents/MacOS/X (deleted)"
    // must give ".../MacOS/X".
    if (path.ends_with(kDeletedMark))
        path.resize(path.size() - kDeletedMark.size());
    const auto bundle = bundleOf(path);
    if (!bundle)
        return std::nullopt;
    return *bundle + "/Contents/MacOS/" + std::filesystem::path(path).filename().string();
}

bool startRelaunchWaiter()
{
    const auto executable = bundleExecutableToRelaunch(runningExecutablePath());
    if (!executable)
        return false;
    const auto command = relaunchWaiterCommand(::getpid(), *executable);
    // The program is left out because spawnProcess puts it in argv[0] itself.
    const std::vector<std::string> arguments(command.begin() + 1, command.end());
    return startDetached(command.front(), arguments, -1, -1).process != nullptr;
}

} // namespace pindrel::platform
