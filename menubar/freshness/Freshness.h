#pragma once
// Notices that the program's executable was replaced on disk (an update installed a new build) while the
// old program runs: the answer is yes only at the second check in a row that sees a changed file.

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel::menubar {

/// One state of a file; equal only when all three fields are.
struct FileStamp {
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    /// Modification time in nanoseconds since the epoch.
    std::int64_t modified = 0;

    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at `path`; none when it cannot be read.
std::optional<FileStamp> fileStamp(const std::string& path);

class Freshness {
public:
    /// `executable` is taken once, at the first check, as the launch stamp.
    explicit Freshness(std::string executable) : executable_(std::move(executable)) {}

    /// True at the second check in a row whose stamp differs from the launch stamp; a missing stamp, or
    /// an equal one, starts over. Without a launch stamp it never answers true.
    bool replaced(const std::optional<FileStamp>& now);

    const std::string& executable() const { return executable_; }

private:
    std::string executable_;
    bool launchTaken_ = false;
    std::optional<FileStamp> atLaunch_;
    bool sawChange_ = false;
};

} // namespace pindrel::menubar
