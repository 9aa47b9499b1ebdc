#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pindrel::platform {

struct DetachedStart;

/// A program started in its own session that outlives its handle: releasing the handle neither stops
/// nor signals it. The handle reaps it once it has ended, and hands a still-running one to a reaper so
/// that it never lingers as a zombie.
class DetachedProcess {
public:
    ~DetachedProcess();
    DetachedProcess(const DetachedProcess&) = delete;
    DetachedProcess& operator=(const DetachedProcess&) = delete;

    pid_t pid() const { return pid_; }
    /// False once it has ended (it is reaped then).
    bool isRunning();
    /// Asks it to end (SIGTERM) when it still runs.
    void terminate();
    /// Waits up to `within` for it to end; true once it has.
    bool waitForEnd(std::chrono::duration<double> within);

private:
    friend DetachedStart startDetached(const std::string&, const std::vector<std::string>&, int, int);
    friend DetachedStart startEndingWithUs(const std::string&, const std::vector<std::string>&, int, int);
    explicit DetachedProcess(pid_t pid) : pid_(pid) {}

    pid_t pid_;
    bool ended_ = false;
    std::mutex mutex_;
};

struct DetachedStart {
    std::shared_ptr<DetachedProcess> process;
    /// errno of a failed start; 0 on success.
    int error = 0;
};

/// Starts `program` with `arguments`, the parent's environment, working folder and standard input, and
/// its standard output and error on the given descriptors (-1: inherited).
DetachedStart startDetached(const std::string& program, const std::vector<std::string>& arguments, int stdoutFd,
                            int stderrFd);

} // namespace pindrel::platform
