#pragma once
// Opening the application again after this process ends: a detached waiter probes our process id and,
// once it is gone, starts the bundle's executable. Data travels as arguments, never as shell text.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace pindrel::platform {

/// The program and arguments of the waiter for process `pid` and the executable to start after it.
std::vector<std::string> relaunchWaiterCommand(pid_t pid, const std::string& executable);

/// The executable that opens the running bundle again: the bundle's own, by the running program's name.
/// None when the program does not run from a bundle.
std::optional<std::string> bundleExecutableToRelaunch(const std::string& runningExecutable);

/// Starts the waiter for this process and the running bundle; false when there is no bundle or the
/// waiter could not be started.
bool startRelaunchWaiter();

} // namespace pindrel::platform
