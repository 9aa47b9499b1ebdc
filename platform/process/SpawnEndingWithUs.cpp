#include "platform/process/SpawnEndingWithUs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

extern char** environ;

namespace pindrel::platform {
namespace {

/// The one thread that forks children bound to us. It is never joined nor destroyed: it must outlive
/// every child it started, that is, live until the process ends.
class ForkThread {
public:
    static ForkThread& instance()
    {
        static ForkThread* const thread = new ForkThread; // left alive on purpose, see above
        return *thread;
    }

    Spawned run(std::function<Spawned()> job)
    {
        std::packaged_task<Spawned()> task(std::move(job));
        std::future<Spawned> result = task.get_future();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result.get();
    }

private:
    ForkThread()
    {
        std::thread([this] { loop(); }).detach();
    }

    [[noreturn]] void loop()
    {
        for (;;) {
            std::packaged_task<Spawned()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                task = std::move(jobs_.front());
                jobs_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Spawned()>> jobs_;
};

// Between fork and exec only async-signal-safe calls: everything else is prepared before the fork.
[[noreturn]] void becomeChild(const char* program, char* const* argv, const SpawnSetup& setup, pid_t parent,
                              int reportFd)
{
    int error = 0;
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        error = errno;
    // The parent may have ended before the signal was armed: then nobody is left to end us later.
    else if (::getppid() != parent)
        ::_exit(127);
    if (!error && setup.newSession && ::setsid() < 0)
        error = errno;
    if (!error && !setup.newSession && ::setpgid(0, 0) < 0)
        error = errno;
    if (!error && setup.stdoutFd >= 0 && ::dup2(setup.stdoutFd, STDOUT_FILENO) < 0)
        error = errno;
    if (!error && setup.stderrToStdout && ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
        error = errno;
    if (!error && !setup.stderrToStdout && setup.discardStderr) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, STDERR_FILENO) < 0)
            error = errno;
    }
    if (!error && !setup.stderrToStdout && !setup.discardStderr && setup.stderrFd >= 0
        && ::dup2(setup.stderrFd, STDERR_FILENO) < 0)
        error = errno;
    if (!error) {
        // Our ignored SIGPIPE and blocked signals are not the child's.
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        sigemptyset(&defaults.sa_mask);
        ::sigaction(SIGPIPE, &defaults, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(program, argv, environ);
        error = errno;
    }
    while (::write(reportFd, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

Spawned forkAndExec(const std::string& program, const std::vector<std::string>& arguments, const SpawnSetup& setup)
{
    std::vector<std::string> owned;
    owned.reserve(arguments.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (std::string& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The exec's failure comes back through this pipe; a successful exec closes it.
    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {-1, errno};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
        becomeChild(program.c_str(), argv.data(), setup, parent, report[1]);
    const int forkError = errno;
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return {-1, forkError};
    }
    int error = 0;
    ssize_t n = -1;
    do {
        n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof error)) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return {-1, error};
    }
    return {pid, 0};
}

} // namespace

Spawned spawnEndingWithUs(const std::string& program, const std::vector<std::string>& arguments,
                          const SpawnSetup& setup)
{
    ignoreBrokenPipes();
    return ForkThread::instance().run([&] { return forkAndExec(program, arguments, setup); });
}

} // namespace pindrel::platform
