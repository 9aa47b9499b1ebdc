#pragma once
// A name beside a file for keeping it aside: the file's path and a suffix, numbered when that name is
// taken, so that nothing kept aside earlier is replaced.

#include <string>
#include <sys/stat.h>

namespace pindrel::engine {

inline std::string asideName(const std::string& path, const std::string& suffix)
{
    std::string name = path + suffix;
    struct stat info {};
    for (int n = 2; ::lstat(name.c_str(), &info) == 0; ++n)
        name = path + suffix + "-" + std::to_string(n);
    return name;
}

} // namespace pindrel::engine
