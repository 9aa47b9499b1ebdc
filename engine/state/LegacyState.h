#pragma once
// The state folder as engines before the database left it: a JSON state file and, beside it, a journal
// of the changes saved after it. Only read, once, to import it; then moved aside.

#include "engine/state/EngineState.h"

#include <optional>
#include <string>

namespace pindrel::engine {

class LegacyState {
public:
    explicit LegacyState(std::string folder);

    std::string path() const;
    std::string journalPath() const;
    bool exists() const;
    /// The state the file and its journal hold; a journal entry cut short by a crash, and anything after
    /// it, is left out as the old engine did. Throws when the file cannot be used.
    EngineState read() const;
    /// Moves the file aside under a name ending in `suffix`, its journal too; those names (the
    /// journal's when there was one), or the reason the file could not be moved.
    struct MovedAside {
        std::optional<std::string> path;
        std::string problem;
        std::optional<std::string> journal;
    };
    MovedAside moveAside(const std::string& suffix) const;
    /// Removes the temporary files that the old engine's saves cut short left behind.
    void removeLeftovers() const;

private:
    std::string folder_;
};

} // namespace pindrel::engine
