#pragma once
// The memory this process holds in pages of its own, for tests of what the heap gives back.

#include <fstream>

namespace pindrel::test {

inline long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

} // namespace pindrel::test
