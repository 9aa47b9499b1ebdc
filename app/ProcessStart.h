#pragma once
// What the window's process sets up before anything else runs; the start-up benchmark's probe does the same.

namespace pindrel {

/// Heap, font and scene buffer configuration; first thing in main, before the application object.
void prepareWindowProcess();

} // namespace pindrel
