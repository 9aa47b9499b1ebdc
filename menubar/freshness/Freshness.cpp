/*
 * Compares an executable's stamp with the one taken at the first check and reports a replacement
 * only once consecutive checks have seen the change.
 */
#include "menubar/freshness/Freshness.h"

#include <sys/stat.h>

namespace pindrel::menubar {

std::optional<FileStamp> fileStamp(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool Freshness::replaced(const std::optional<FileStamp>& now)
{
    if (!launchTaken_) {
        atLaunch_ = fileStamp(executable_);
        launchTaken_ = true;
    }
    if (!atLaunch_ || !now || *atLaunch_ == *now) {
        sawChange_ = false;
        return false;
    }
    // Two changed checks in a row answer false, then true; later ones stay true until a stamp
    // matches or is missing.
    const bool answer = sawChange_;
    sawChange_ = true;
    return answer;
}

} // namespace pindrel::menubar
