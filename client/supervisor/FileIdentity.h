#pragma once
// Tells a file on disk from another put in its place or from itself rewritten: its device and inode, its
// size and the times of its last write and last change.

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file at `path` once it is settled; none when it cannot be read or was written in the
/// last few seconds, where a rewrite of the same size within the file system's time step keeps every field.
std::optional<FileIdentity> settledIdentity(const std::string& path);

} // namespace pindrel
