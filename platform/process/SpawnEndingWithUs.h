#pragma once
// Starts a program that the kernel ends (SIGTERM) when this process ends, however it ends: the parent-death
// signal is set in the child between fork and exec. The kernel ties that signal to the thread that forked,
// so every such fork runs on one thread that lives as long as the process.

#include "platform/process/Spawn.h"

namespace pindrel::platform {

Spawned spawnEndingWithUs(const std::string& program, const std::vector<std::string>& arguments,
                          const SpawnSetup& setup);

} // namespace pindrel::platform
