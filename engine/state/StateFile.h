#pragma once
// The state folder's state file, replaced atomically (temporary file, then rename) so that a crash
// never leaves a torn file.

#include <optional>
#include <string>

namespace pindrel::engine {

class StateFile {
public:
    explicit StateFile(std::string folder);
    ~StateFile();
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path() const;
    /// The journal of changes since the file was written, beside it.
    std::string journalPath() const;
    /// Creates the folder (owner-only) and, when no other engine uses it, removes the temporary files
    /// that saves cut short left behind; the problem when the folder cannot be used.
    std::optional<std::string> prepare();
    /// The file's bytes; nullopt when there is none yet. Throws `std::runtime_error` when unreadable.
    std::optional<std::string> read() const;
    /// Replaces the file and makes it durable; the system's reason when it could not.
    std::optional<std::string> write(const std::string& bytes) const;
    /// Moves an unusable file aside under a name beside it that says so, its journal too; that name
    /// (and the journal's, when there was one), or the reason it could not be moved.
    struct MovedAside {
        std::optional<std::string> path;
        std::string problem;
        std::optional<std::string> journal;
    };
    MovedAside moveAside(const std::string& stamp) const;

private:
    std::string folder_;
    int lockFd_ = -1;
};

} // namespace pindrel::engine
