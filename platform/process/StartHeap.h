#pragma once
// The window's start allocates some 16 MiB of small blocks across its threads, and every page of them is
// touched for the first time: on a virtual machine each such fault is dear, and a start took some 6,000 of
// them. Grown in one step and given large pages, the heap takes one fault for each 2 MiB instead.

#include <cstddef>

namespace pindrel {

/// How much the heap grows by at once while the window starts.
constexpr std::size_t kStartHeapBytes = std::size_t{16} << 20;

/// To be called first in main, before other threads start: every thread allocates from the one heap, which
/// grows by kStartHeapBytes at once, in large pages where the system offers them.
void growHeapForTheStart();

/// Once the window has drawn: the heap grows and gives memory back in its usual small steps again, so a
/// burst of blocks freed later does not stay resident as the start's margin.
void settleHeapAfterTheStart();

} // namespace pindrel
