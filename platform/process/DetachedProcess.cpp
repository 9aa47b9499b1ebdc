#include "platform/process/DetachedProcess.h"

#include "platform/process/Spawn.h"

#include <sys/wait.h>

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
