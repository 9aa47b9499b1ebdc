#include "platform/process/LargePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace pindrel {

namespace {

constexpr std::uintptr_t largePage = std::uintptr_t{2} << 20;
// What the arena grows by at a time, more than a window's start writes; also the size from which a block
// gets a mapping of its own, and twice it the free top kept for reuse: the highest values the C library
// itself moves these to as a program runs.
constexpr int step = 32 << 20;

std::uintptr_t alignUp(std::uintptr_t at) { return (at + largePage - 1) & ~(largePage - 1); }
std::uintptr_t alignDown(std::uintptr_t at) { return at & ~(largePage - 1); }

} // namespace

void useLargePageHeap()
{
    // One arena, so that every thread allocates from the marked heap (threads keep their own caches of
    // small blocks, so they seldom wait on each other for it).
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, step);
    mallopt(M_TRIM_THRESHOLD, 2 * step);
    mallopt(M_TOP_PAD, step);

    // A block of half a step comes from the arena's free top, growing it by a step first if the top is
    // smaller; from the block's start to the break is then free top, to be marked. Volatile: the compiler
    // may drop an allocation that is freed unused.
    void* volatile block = std::malloc(step / 2);
    const auto from = alignUp(reinterpret_cast<std::uintptr_t>(block));
    std::free(block);
    const auto to = alignDown(reinterpret_cast<std::uintptr_t>(sbrk(0)));
    if (from != 0 && to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace pindrel
