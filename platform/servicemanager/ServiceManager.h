#pragma once
// The user's service manager: `systemctl --user` runs the login jobs of our programs. Each verb runs
// systemctl with an argument list and a deadline; the program path is injectable so tests run a script.

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

namespace pindrel::platform {

/// What one systemctl verb did.
struct ServiceRun {
    /// Exit status; -1 when it could not be started, or did not finish by its deadline.
    int status = -1;
    /// Standard output and error together, trimmed; for a failed start, the system's description.
    std::string output;
    /// False when systemctl could not be started at all.
    bool launched = false;
};

/// A unit's state as `show` reports it.
struct UnitState {
    std::string loadState;
    std::string activeState;
    std::string subState;

    bool loaded() const { return loadState == "loaded"; }
    bool running() const { return activeState == "active" && subState == "running"; }
};

class ServiceManager {
public:
    static constexpr const char* kSystemctl = "/usr/bin/systemctl";
    static constexpr std::chrono::seconds kDeadline{30};

    explicit ServiceManager(std::string program = kSystemctl, std::chrono::duration<double> deadline = kDeadline)
        : program_(std::move(program)), deadline_(deadline) {}

    const std::string& program() const { return program_; }

    /// `show` on the label's unit; its state lines are read only when it exits 0.
    ServiceRun show(const std::string& label, UnitState* state, std::stop_token stop = {}) const;
    /// The unit is loaded: `show` exits 0 and says LoadState=loaded.
    bool isLoaded(const std::string& label, std::stop_token stop = {}) const;
    /// The unit is loaded and its process runs.
    bool isRunning(const std::string& label, std::stop_token stop = {}) const;
    /// Loads the job: `daemon-reload`, then `start` when that succeeded.
    ServiceRun bootstrap(const std::string& label, std::stop_token stop = {}) const;
    /// Starts the loaded job (`start`); with `restart`, a running one is restarted.
    ServiceRun kickstart(const std::string& label, bool restart = false, std::stop_token stop = {}) const;
    /// Removes the job: `stop`, then `disable` when that succeeded.
    ServiceRun bootout(const std::string& label, std::stop_token stop = {}) const;

    /// `systemctl --user` with the given arguments.
    ServiceRun run(const std::vector<std::string>& arguments, std::stop_token stop = {}) const;

    static std::string unitName(const std::string& label) { return label + ".service"; }
    /// Reads `Key=Value` lines of a `show` output.
    static UnitState parseShow(const std::string& output);

private:
    ServiceRun runTwo(const std::vector<std::string>& first, const std::vector<std::string>& second,
                      std::stop_token stop) const;

    std::string program_;
    std::chrono::duration<double> deadline_;
};

} // namespace pindrel::platform
