#pragma once
// Short helper programs (systemctl, an engine's --version): run with a deadline, their output read while
// they run, and always reaped. A helper still running at its deadline, or when stop is requested, is
// killed with its whole process group.

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

namespace pindrel::platform {

struct HelperSetup {
    /// Standard error joins standard output in the one pipe that is read; otherwise it is discarded.
    bool mergeStderr = true;
    std::chrono::duration<double> deadline = std::chrono::seconds(30);
};

struct HelperRun {
    /// errno of a failed start; 0 when the helper ran.
    int launchError = 0;
    /// It ended by itself before the deadline (and before a stop).
    bool finished = false;
    /// Its exit status when it exited normally, else -1.
    int status = -1;
    /// What it wrote (capped at a few megabytes; the rest is read and dropped).
    std::string output;

    bool launched() const { return launchError == 0; }
};

HelperRun runHelper(const std::string& program, const std::vector<std::string>& arguments, const HelperSetup& setup,
                    std::stop_token stop = {});

} // namespace pindrel::platform
