#pragma once
// What the window's process sets up before anything else runs; the start-up benchmark's probe does the same.

namespace pindrel {

/// Heap, font and scene buffer configuration; first thing in main, before the application object. The font
/// configuration is built on another thread, waited for before the window's views are made.
void prepareWindowProcess();

} // namespace pindrel
