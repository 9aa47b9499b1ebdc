#pragma once
// One way to ask the serving loop to end: SIGTERM and SIGINT, or a route (stop, restart). Safe to
// trigger from a signal handler.

#include <atomic>

namespace pindrel::engine {

class ShutdownSignal {
public:
    enum class After { exit, restart };

    /// Creates the pipe and installs the SIGTERM and SIGINT handlers (a second signal ends the process
    /// at once); ignores SIGPIPE.
    static void install();
    static void trigger(After after = After::exit);
    /// The descriptor that becomes readable once triggered.
    static int fd();
    static bool triggered();
    static After after();
};

} // namespace pindrel::engine
