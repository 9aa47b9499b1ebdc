/*
 * Starts a program with fork and execve, ends it with SIGTERM, and probes a Unix socket until a
 * server accepts. The constructor returns right after the fork, before the program is ready, so
 * the engine and bare server starters call waitForSocket next. The pid is the only state kept
 * between calls.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace pindrel::bench {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::pair<std::string, std::string>>& environment)
{
    // Everything the child needs is built before the fork: it only calls execve.
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The "=" is part of the match: overriding HOME drops "HOME=/root" but keeps "HOMEPAGE=x".
        const bool replaced = std::any_of(environment.begin(), environment.end(),
            [&](const auto& pair) { return entry.rfind(pair.first + "=", 0) == 0; });
        if (!replaced)
            variables.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        variables.push_back(name + "=" + value);
    // These pointers go into the strings of `variables`, which must not grow from here on.
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // a benchmark that is cut short leaves no engine behind
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() { stop(); }

double ChildProcess::stop()
{
    // After a failed fork pid_ is -1, which kill would take as every process it may signal. This
    // also makes the destructor harmless after an explicit stop().
    if (pid_ <= 0)
        return 0;
    const auto start = std::chrono::steady_clock::now();
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool waitForSocket(const std::string& path)
{
    for (int i = 0; i < 1000; ++i) {
        // Each try takes a new socket, since one whose connect failed is not portably reusable.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (ok)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace pindrel::bench
