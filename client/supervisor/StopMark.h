#pragma once
// The user's stop of the engine, kept in a file so that every program honours it: whoever stops the
// engine writes it, whoever starts the engine on the user's word removes it, and while it stands no
// program starts an engine on its own. It names the engine that was stopped, so that an engine started
// since (by the login agent at the next login) ends it.

#include "client/core/DaemonClient.h"

#include <optional>
#include <stop_token>
#include <string>

namespace pindrel {

class StopMark {
public:
    /// The mark in the application's support folder.
    StopMark();
    explicit StopMark(std::string path) : path_(std::move(path)) {}

    static std::string shippedPath();
    const std::string& path() const { return path_; }

    /// The user asked the engine with this epoch (none when it could not be read) to stop.
    void set(const std::optional<std::string>& epoch) const;
    void clear() const;
    bool stands() const;
    /// An engine answers with `epoch`: a mark left for another engine no longer stands.
    void engineAnswers(const std::string& epoch) const;

private:
    std::string path_;
};

/// The user's stop: leaves the mark naming the engine that answers, then asks it to stop; a refused stop
/// takes the mark away again and throws as the request did. Blocks: run it off the GUI thread.
void stopEngineForUser(const DaemonClient& client, const StopMark& mark, std::stop_token stop = {});

} // namespace pindrel
