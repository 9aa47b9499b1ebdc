#include "engine/state/Store.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace pindrel::engine {
namespace {

void log(const std::string& line) { std::fprintf(stderr, "pindreld: %s\n", line.c_str()); }

// A name part for a moved-aside file: the UTC time to the second, without characters a shell quotes.
std::string fileStamp()
{
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

} // namespace

Store::Store(std::string folder) : file_(std::move(folder)) {}

std::optional<std::string> Store::load()
{
    if (auto problem = file_.prepare())
        return problem;
    std::string why;
    try {
        const auto bytes = file_.read();
        if (!bytes)
            return std::nullopt;
        EngineState loaded = json::decode<EngineState>(*bytes);
        std::unique_lock lock(mutex_);
        state_ = std::move(loaded);
        return std::nullopt;
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Never dropped: kept beside the state under a name that says why, for the user to mend.
    const auto moved = file_.moveAside(fileStamp());
    if (!moved.path)
        return "the state file " + file_.path() + " could not be used (" + why + ") nor moved aside: " + moved.problem;
    log("the state file " + file_.path() + " could not be used (" + why + "), so the engine starts with an empty "
        "state. The file is kept as " + *moved.path + ": to recover it, stop the engine, mend that file and move "
        "it back to " + file_.path() + ".");
    return std::nullopt;
}

Store::Change Store::changedLocked()
{
    ++latest_.version;
    return latest_;
}

std::optional<bool> Store::outcomeLocked(Change change) const
{
    if (change.generation < durable_.generation)
        return change.version <= lastDurable_[change.generation];
    if (change.generation == durable_.generation && change.version <= durable_.version)
        return true;
    return std::nullopt;
}

void Store::awaitDurable(Change change)
{
    std::unique_lock lock(saveMutex_);
    for (;;) {
        if (const auto onDisk = outcomeLocked(change)) {
            if (*onDisk)
                return;
            throw ApiFailure(500, "state_not_saved",
                             "The change could not be saved: " + failures_[change.generation] + ".", true);
        }
        if (saving_) {
            saved_.wait(lock);
            continue;
        }
        // No save under way: this caller saves for everyone whose change is in the state now.
        saving_ = true;
        lock.unlock();
        saveNow();
        lock.lock();
        saving_ = false;
        saved_.notify_all();
    }
}

void Store::flush()
{
    Change change;
    {
        std::shared_lock lock(mutex_);
        change = latest_;
    }
    try {
        awaitDurable(change);
    } catch (const ApiFailure&) {
        // Already logged by the save.
    }
}

bool Store::saveNow()
{
    // Only the one saver changes `durable_`, so it may read it without the save lock.
    Change at;
    std::string bytes;
    std::string problem;
    {
        std::shared_lock lock(mutex_);
        at = latest_;
        if (at.generation == durable_.generation && at.version == durable_.version)
            return true;
        try {
            bytes = state_.toJson().dump(1, ' ', false, json::Json::error_handler_t::replace);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty())
        problem = file_.write(bytes).value_or("");
    if (problem.empty()) {
        std::lock_guard lock(saveMutex_);
        durable_ = at;
        return true;
    }

    // The changes since the last save are not on disk: the state goes back to what is.
    log("the state could not be saved: " + problem + "; the changes since the last save are undone");
    std::optional<EngineState> restored;
    try {
        const auto onDisk = file_.read();
        restored = onDisk ? json::decode<EngineState>(*onDisk) : EngineState{};
    } catch (const std::exception& e) {
        log("the state on disk could not be read back either: " + std::string(e.what()));
    }
    std::uint64_t ended = 0;
    {
        std::unique_lock lock(mutex_);
        if (restored)
            state_ = std::move(*restored);
        ended = latest_.generation;
        latest_ = Change{ended + 1, 0};
    }
    std::lock_guard lock(saveMutex_);
    lastDurable_.push_back(durable_.version);
    failures_.push_back(problem);
    durable_ = Change{ended + 1, 0};
    return false;
}

} // namespace pindrel::engine
