// pindreld: the stand-in sync engine. It serves the engine's routes on the control socket from its
// own state and simulates the runs; it never touches a database server.

#include "engine/Engine.h"
#include "engine/routes/Routes.h"
#include "engine/server/Server.h"
#include "engine/server/ShutdownSignal.h"
#include "engine/sim/Simulator.h"


#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Starts the engine, serves until shutdown, then exits or restarts in place. Command-line options
// are applied over those from the environment, and the state is loaded and the routes added before
// the server opens its socket. A failure along the way is printed to stderr and becomes exit code
// 1.
int fail(const std::string& reason)
{
    std::fprintf(stderr, "pindreld: %s\n", reason.c_str());
    return 1;
}

// Asks the kernel first, since argv[0] may be a bare command name. readlink adds no terminating
// null, so the string is built from the returned length.
std::string ownPath(const char* argv0)
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0)
        return std::string(buffer, static_cast<std::size_t>(n));
    return argv0;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace pindrel::engine;
    EngineOptions options = optionsFromEnvironment();
    options.executablePath = ownPath(argv[0]);
    for (int i = 0; i < argc; ++i)
        options.arguments.emplace_back(argv[i]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version") {
            std::printf("%s\n", PINDREL_ENGINE_VERSION);
            return 0;
        }
        if (arg == "--socket" && i + 1 < argc)
            options.socketPath = argv[++i];
        else
            return fail("unknown option " + arg);
    }

    ShutdownSignal::install();
    Engine engine(options);
    if (auto problem = engine.load())
        return fail(*problem);
    addAllRoutes(engine);

    Server server(engine.router(), options.socketPath);
    if (auto problem = server.open())
        return fail(*problem);
    {
        // The inner scope destroys the simulator before the store is flushed below.
        Simulator simulator(engine);
        server.run();
    }
    engine.store().flush();

    if (ShutdownSignal::after() == ShutdownSignal::After::restart) {
        std::vector<char*> args;
        for (auto& a : options.arguments)
            args.push_back(a.data());
        // execv needs the closing null pointer, and it returns only when it fails.
        args.push_back(nullptr);
        ::execv(options.executablePath.c_str(), args.data());
        return fail(std::string("the engine could not restart: ") + std::strerror(errno));
    }
    return 0;
}
