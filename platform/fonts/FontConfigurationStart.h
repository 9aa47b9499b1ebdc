#pragma once
// The process's font configuration, built on a thread of its own while the application starts.

#include <functional>

namespace pindrel {

/// Starts `build` (by default leaveOutWebFontCopies) on another thread. Reading the system's configuration
/// files and font caches is a good share of a start, and nothing lays out text before the window's views are
/// made, so it overlaps the application object and the loading of the views' types.
void startFontConfiguration(std::function<void()> build = {});

/// Returns once the configuration started above is current; at once when none was started or it is done.
/// To be called before the first text is laid out.
void awaitFontConfiguration();

} // namespace pindrel
