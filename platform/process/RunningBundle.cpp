/*
 * Finds the running executable through /proc and derives its bundle from the path's text alone; a
 * failed lookup gives an empty path, which bundleOf answers with none.
 */
#include "platform/process/RunningBundle.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace pindrel::platform {

std::string runningExecutablePath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::optional<std::string> bundleOf(const std::string& executablePath)
{
    if (executablePath.empty())
        return std::nullopt;
    const std::filesystem::path executable(executablePath);
    // "/a/X.app/Contents/MacOS/X" goes up through MacOS and Contents to "/a/X.app"; the names of
    // those two folders are not checked.
    const std::filesystem::path bundle = executable.parent_path().parent_path().parent_path();
    const std::string name = bundle.filename().string();
    // The length test rejects a folder called just ".app".
    if (name.size() <= 4 || !name.ends_with(".app"))
        return std::nullopt;
    return bundle.string();
}

} // namespace pindrel::platform
