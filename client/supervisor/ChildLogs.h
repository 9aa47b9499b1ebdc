#pragma once

#include <cstdint>
#include <string>

namespace pindrel {

/// An owned, writable file descriptor; closed when released.
class LogHandle {
public:
    LogHandle() = default;
    explicit LogHandle(int fd) : fd_(fd) {}
    ~LogHandle();
    LogHandle(LogHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LogHandle& operator=(LogHandle&& other) noexcept;
    LogHandle(const LogHandle&) = delete;
    LogHandle& operator=(const LogHandle&) = delete;

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

/// The log files of one child start. A file that cannot be opened is replaced by the null device.
struct ChildLogs {
    LogHandle stdoutHandle;
    LogHandle stderrHandle;
    std::string stderrPath;
    /// The length of "engine.err.log" when it was opened: the child's writes begin there.
    std::uint64_t stderrStart = 0;
    /// "engine.err.log" itself was opened (not the null device).
    bool stderrOpened = false;

    /// What the child wrote to its error log since it was opened, decoded as UTF-8 with replacement.
    /// Empty when the log could not be opened for appending: the child's words went nowhere.
    std::string writtenSinceStart() const;
};

/// Makes sure the logs folder exists (0700), then opens "engine.err.log" and "engine.log" for
/// appending (0600).
ChildLogs childLogs(const std::string& logsFolder);
/// Where "engine.err.log" ends now, without opening it for writing: what an engine started by someone else
/// (the login job) writes next is read from there.
ChildLogs errorLogFromNow(const std::string& logsFolder);

} // namespace pindrel
