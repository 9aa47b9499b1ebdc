#include "client/supervisor/FileIdentity.h"

#include <sys/stat.h>

#include <ctime>

namespace pindrel {
namespace {

// Above the coarsest time step of a file system in use (2 s), so that a rewrite after the reading shows.
constexpr std::int64_t kSettledNs = 3'000'000'000;

std::int64_t nanoseconds(const timespec& t)
{
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

std::optional<FileIdentity> settledIdentity(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t modified = nanoseconds(info.st_mtim);
    if (nanoseconds(now) - modified < kSettledNs)
        return std::nullopt;
    return FileIdentity{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size), modified,
                        nanoseconds(info.st_ctim)};
}

} // namespace pindrel
