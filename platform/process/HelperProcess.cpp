/*
 * Runs a helper until it ends, its deadline passes or a stop is requested, gathering its output on
 * the way. runHelper spawns the child with its output on a pipe, then loops: look for the child's
 * end, check the limits, wait briefly for more output. Pipe closes whichever ends are still open
 * on every return.
 */
#include "platform/process/HelperProcess.h"

#include "platform/process/BootClock.h"
#include "platform/process/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pindrel::platform {
namespace {

constexpr std::size_t kOutputCap = 4 << 20;
// The longest single wait in the loop, and so how soon an exit or a stop request is noticed while
// the helper is silent.
constexpr auto kStep = std::chrono::milliseconds(20);

class Pipe {
public:
    Pipe() { ok_ = ::pipe2(fds_, O_CLOEXEC) == 0; }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return ok_; }
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void closeRead() { closeOne(fds_[0]); }
    void closeWrite() { closeOne(fds_[1]); }

private:
    static void closeOne(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fds_[2] = {-1, -1};
    bool ok_ = false;
};

// Reads what is there without waiting; false once the writers have all closed.
bool drain(int fd, std::string& output)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // Past the cap it keeps reading but stores nothing, so the helper does not block on a
            // full pipe. With 4,190,000 bytes held, room is 4,304, and a read of 16,384 adds only
            // those.
            const std::size_t room = kOutputCap - std::min(kOutputCap, output.size());
            output.append(buffer, std::min<std::size_t>(room, std::size_t(n)));
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        // Nothing to read for now counts as still open; any other error is treated like the end of
        // the output.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void reap(pid_t pid, int* status)
{
    while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

HelperRun runHelper(const std::string& program, const std::vector<std::string>& arguments, const HelperSetup& setup,
                    std::stop_token stop)
{
    HelperRun run;
    Pipe pipe;
    if (!pipe.ok()) {
        run.launchError = errno;
        return run;
    }
    SpawnSetup spawn;
    spawn.stdoutFd = pipe.writeEnd();
    spawn.stderrToStdout = setup.mergeStderr;
    spawn.discardStderr = !setup.mergeStderr;
    const Spawned child = spawnProcess(program, arguments, spawn);
    // Our copy of the write end must go, or read would never report the end of output.
    pipe.closeWrite();
    if (child.error) {
        run.launchError = child.error;
        return run;
    }
    ::fcntl(pipe.readEnd(), F_SETFL, ::fcntl(pipe.readEnd(), F_GETFL) | O_NONBLOCK);

    const auto deadline = deadlineAfter(setup.deadline);
    bool open = true;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) {
            // Only what it wrote before it ended: a process it left behind may hold the pipe open.
            if (open)
                drain(pipe.readEnd(), run.output);
            run.finished = true;
            // A helper killed by a signal is finished too, with status -1.
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return run;
        }
        if (done < 0 && errno != EINTR) {
            // Not ours to wait for any more (someone else reaped it): treat it as gone.
            run.finished = true;
            return run;
        }
        const auto now = BootClock::now();
        // Spawned without newSession, the helper leads its own process group, so the negative pid
        // reaches its descendants in that group as well. The output read so far is returned with
        // finished still false.
        if (stop.stop_requested() || now >= deadline) {
            ::kill(-child.pid, SIGKILL);
            ::kill(child.pid, SIGKILL);
            reap(child.pid, &status);
            return run;
        }
        const auto wait = std::min<BootClock::duration>(deadline - now, kStep);
        if (open) {
            pollfd entry{pipe.readEnd(), POLLIN, 0};
            // Rounded up: 0.4 ms left becomes 1 ms, where rounding down would give 0 and make the
            // loop spin until the deadline.
            const int timeoutMs = int(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
            if (::poll(&entry, 1, timeoutMs) > 0)
                open = drain(pipe.readEnd(), run.output);
        } else {
            // A pipe whose writers have closed makes poll return at once, so a helper that closed
            // its output but runs on is waited for by sleeping.
            sleepFor(wait, stop);
        }
    }
}

} // namespace pindrel::platform
