#pragma once
// The one place that starts programs: posix_spawn with an argument list (never a shell), the parent's
// environment, and the child's signal state reset so that it does not inherit our ignored SIGPIPE.

#include <sys/types.h>

#include <string>
#include <vector>

namespace pindrel::platform {

struct SpawnSetup {
    /// Descriptors for the child's standard output and error; -1 leaves the stream inherited.
    int stdoutFd = -1;
    int stderrFd = -1;
    /// Standard error goes where standard output goes.
    bool stderrToStdout = false;
    /// Standard error is discarded (the null device).
    bool discardStderr = false;
    /// Its own session (a detached program) rather than its own process group (a helper we may end).
    bool newSession = false;
    /// The program ends (SIGTERM) when this process ends, however this process ends.
    bool endWithParent = false;
};

struct Spawned {
    pid_t pid = -1;
    /// errno of a failed start, 0 on success.
    int error = 0;
};

/// Runs `program` with `arguments` (argv[0] is the program path). Descriptors of ours stay closed in
/// the child as long as they were opened close-on-exec.
Spawned spawnProcess(const std::string& program, const std::vector<std::string>& arguments, const SpawnSetup& setup);

/// The system's description of an errno value.
std::string systemErrorText(int error);

/// Writes to a closed pipe or socket must fail with EPIPE, not end the program. Idempotent.
void ignoreBrokenPipes();

/// A regular file (after following links) that the real user may execute.
bool isExecutableFile(const std::string& path);

} // namespace pindrel::platform
