#pragma once
// The state folder's one file, replaced atomically (temporary file, then rename) so that a crash
// never leaves a torn file.

#include <optional>
#include <string>

namespace pindrel::engine {

class StateFile {
public:
    explicit StateFile(std::string folder);

    const std::string& folder() const { return folder_; }
    std::string path() const;
    /// Creates the folder (owner-only); the problem when it cannot.
    std::optional<std::string> prepare() const;
    /// The file's bytes; nullopt when there is none yet. Throws `std::runtime_error` when unreadable.
    std::optional<std::string> read() const;
    /// Replaces the file; the problem when it could not.
    std::optional<std::string> write(const std::string& bytes) const;

private:
    std::string folder_;
};

} // namespace pindrel::engine
