#pragma once
// Files written for the user, whole or not at all: each is written under a temporary name in its own
// folder and put in place under its name only once every file of the set is whole, so a write that
// fails (a full disk) leaves nothing under the files' names and an earlier file of that name as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel::engine {

class WholeFiles {
public:
    WholeFiles() = default;
    /// Removes the temporary files of a set not put in place.
    ~WholeFiles();
    WholeFiles(const WholeFiles&) = delete;
    WholeFiles& operator=(const WholeFiles&) = delete;

    /// Writes `bytes` (0600) under a temporary name beside `path`; the problem, naming `path`, when it
    /// could not. A symbolic link or anything but a regular file at `path` is refused, never replaced.
    std::optional<std::string> add(const std::filesystem::path& path, std::string_view bytes);
    /// Puts every file written in place under its name; the problem when one could not be.
    std::optional<std::string> commit();

private:
    struct Pending {
        std::filesystem::path temporary;
        std::filesystem::path path;
    };
    std::vector<Pending> pending_;
};

} // namespace pindrel::engine
