#pragma once
// A program of ours started for a benchmark, in its own process as in real use; ended with SIGTERM.

#include <string>
#include <utility>
#include <vector>

namespace pindrel::bench {

class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::pair<std::string, std::string>>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// SIGTERM, then wait; the time it took to exit, in milliseconds.
    double stop();
    int pid() const { return pid_; }

private:
    int pid_ = -1;
};

/// Polls until something accepts connections on the socket (10 s at most); whether it did.
bool waitForSocket(const std::string& path);

} // namespace pindrel::bench
