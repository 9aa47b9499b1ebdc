/*
 * Turns a termination signal or a direct call into one byte on a pipe, which wakes a loop that
 * polls the read end. The flag, the exit-or-restart choice and the pipe are shared by the whole
 * process, and install has to create the pipe before trigger can write to it.
 */
#include "engine/server/ShutdownSignal.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

int pipeFds[2] = {-1, -1};
std::atomic<bool> wasTriggered{false};
std::atomic<int> afterwards{0};

void onSignal(int) { ShutdownSignal::trigger(ShutdownSignal::After::exit); }

} // namespace

void ShutdownSignal::install()
{
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        pipeFds[0] = pipeFds[1] = -1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    // A second signal ends the process at once, whatever the first is waiting for.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void ShutdownSignal::trigger(After after)
{
    // The first call wins: a later one neither changes the stored choice nor writes a second byte.
    if (wasTriggered.exchange(true))
        return;
    afterwards = static_cast<int>(after);
    const char byte = 1;
    if (pipeFds[1] >= 0)
        [[maybe_unused]] auto n = ::write(pipeFds[1], &byte, 1);
}

int ShutdownSignal::fd() { return pipeFds[0]; }
bool ShutdownSignal::triggered() { return wasTriggered; }
ShutdownSignal::After ShutdownSignal::after() { return static_cast<After>(afterwards.load()); }

} // namespace pindrel::engine
