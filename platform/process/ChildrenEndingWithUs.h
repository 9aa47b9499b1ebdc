#pragma once
// Programs we start that must not outlive us: the kernel ends them when we end, however we end, and a
// normal quit asks them to end first so that they can finish what they were doing.

#include "platform/process/DetachedProcess.h"

#include <chrono>
#include <string>
#include <vector>

namespace pindrel::platform {

/// As `startDetached` (its own session, the given logs), but the program receives SIGTERM when this
/// process ends, and `stopChildrenEndingWithUs` stops it.
DetachedStart startEndingWithUs(const std::string& program, const std::vector<std::string>& arguments, int stdoutFd,
                                int stderrFd);

/// Whether any such program still runs; those that ended are reaped on the way.
bool childrenEndingWithUsRun();

/// The normal quit: asks every such program that still runs to end (SIGTERM) and waits up to `within`
/// for them. Call it once the event loop has ended; it blocks.
void stopChildrenEndingWithUs(std::chrono::duration<double> within);

} // namespace pindrel::platform
