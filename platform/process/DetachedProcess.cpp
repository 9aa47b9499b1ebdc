#include "platform/process/DetachedProcess.h"

#include "platform/process/Spawn.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace pindrel::platform {

DetachedProcess::~DetachedProcess()
{
    if (!isRunning())
        return;
    const pid_t pid = pid_;
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool DetachedProcess::isRunning()
{
    std::lock_guard lock(mutex_);
    if (ended_)
        return false;
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(pid_, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    // A failure means it is no child of ours to wait for any more: gone as far as we can tell.
    if (done == pid_ || done < 0)
        ended_ = true;
    return !ended_;
}

void DetachedProcess::terminate()
{
    std::lock_guard lock(mutex_);
    // Not reaped yet, so the pid is still ours even when it has just ended.
    if (!ended_)
        ::kill(pid_, SIGTERM);
}

bool DetachedProcess::waitForEnd(std::chrono::duration<double> within)
{
    if (!isRunning())
        return true;
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (fd >= 0) {
        pollfd ready{fd, POLLIN, 0};
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(within).count();
        while (::poll(&ready, 1, static_cast<int>(ms)) < 0 && errno == EINTR) {
        }
        ::close(fd);
    }
    return !isRunning();
}

DetachedStart startDetached(const std::string& program, const std::vector<std::string>& arguments, int stdoutFd,
                            int stderrFd)
{
    SpawnSetup setup;
    setup.stdoutFd = stdoutFd;
    setup.stderrFd = stderrFd;
    setup.newSession = true;
    const Spawned child = spawnProcess(program, arguments, setup);
    if (child.error)
        return {nullptr, child.error};
    return {std::shared_ptr<DetachedProcess>(new DetachedProcess(child.pid)), 0};
}

} // namespace pindrel::platform
