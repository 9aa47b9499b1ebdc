#pragma once
// The changes made since the state file was last written, one entry per save, appended and made
// durable. The journal names the state file it follows, so a journal left over from an earlier state
// file is never applied to a newer one. Each entry carries its length and a checksum: an entry cut
// short by a crash, and anything after it, is dropped on reading.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

class Journal {
public:
    explicit Journal(std::string path);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const std::string& path() const { return path_; }
    /// The entries of the journal that follows the state file `id`, oldest first, with a torn tail cut
    /// off the file; empty when there is no journal or it follows another state file. The journal is
    /// then open for appends when it follows `id`. Throws `std::runtime_error` when it cannot be read.
    std::vector<std::string> open(const std::string& id);
    /// Starts an empty journal following the state file `id` in place of the old one; the system's reason
    /// when it could not.
    std::optional<std::string> start(const std::string& id);
    /// Appends one entry and makes it durable; on failure the file is cut back to what it held, and the
    /// system's reason is returned.
    std::optional<std::string> append(const std::string& entry);
    /// Whether appends go to a journal that follows the current state file.
    bool isOpen() const { return fd_ >= 0; }
    /// Bytes in the journal.
    std::uint64_t size() const { return size_; }
    /// Stops appending: the next change rewrites the state file.
    void close();

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace pindrel::engine
