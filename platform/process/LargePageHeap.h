#pragma once
// The heap a window process starts on: one arena, backed by 2 MiB pages where the system offers them.

namespace pindrel {

/// To be called first in main, before other threads start. Start-up writes tens of megabytes of fresh heap
/// (objects, type tables, images, font data); in 4 KiB pages every first write is a page fault, and under
/// virtualisation a fault costs several microseconds. The arena is grown once and marked for large pages,
/// so the same memory comes in a few hundred faults instead of thousands. Does nothing where the system
/// refuses large pages.
void useLargePageHeap();

} // namespace pindrel
