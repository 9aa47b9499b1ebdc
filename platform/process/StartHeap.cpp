#include "platform/process/StartHeap.h"

#include "platform/process/LargeBlocks.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace pindrel {
namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// The C library's own margin on top of the heap.
constexpr int kUsualTopPad = 128 * 1024;

std::uintptr_t heapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

} // namespace

void growHeapForTheStart()
{
    // Threads would each take a heap of their own, in small pages; the window's threads seldom allocate at
    // the same moment.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TOP_PAD, static_cast<int>(kStartHeapBytes));
    // A block larger than the heap's free top grows it by the whole margin; freed, it leaves the margin.
    const std::uintptr_t before = heapEnd();
    void* volatile block = std::malloc(kLargeBlockBytes - 4096);
    std::free(block);
    const std::uintptr_t end = heapEnd();
    // Another allocator (a sanitizer's) leaves the heap as it was: nothing below the end is the heap's then.
    if (end < before + kStartHeapBytes / 2)
        return;
    const std::uintptr_t first = (end - kStartHeapBytes + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = end & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void settleHeapAfterTheStart()
{
    mallopt(M_TOP_PAD, kUsualTopPad);
}

} // namespace pindrel
