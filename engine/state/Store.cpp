#include "engine/state/Store.h"

#include "engine/state/Clock.h"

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

// The state file as written: the state and the journal that follows it.
struct SavedState {
    EngineState state;
    std::string journal;

    static SavedState fromJson(const json::Object& o)
    {
        return {EngineState::fromJson(o), o.opt<std::string>("journal").value_or("")};
    }
};

} // namespace

Store::Store(std::string folder) : file_(std::move(folder)), journal_(file_.journalPath()) {}

EngineState Store::readDisk()
{
    journal_.close();
    fileBytes_ = 0;
    const auto bytes = file_.read();
    if (!bytes)
        return {};
    SavedState saved = json::decode<SavedState>(*bytes);
    fileBytes_ = bytes->size();
    for (const std::string& entry : journal_.open(saved.journal)) {
        const json::ParserUse use;
        const json::Value root(json::parseDocument(entry));
        saved.state.applyChanges(root.object());
    }
    saved.state.clearMarks();
    return std::move(saved.state);
}

std::optional<std::string> Store::load()
{
    if (auto problem = file_.prepare())
        return problem;
    std::string why;
    try {
        EngineState loaded = readDisk();
        std::unique_lock lock(mutex_);
        state_ = std::move(loaded);
        return std::nullopt;
    } catch (const std::exception& e) {
        why = e.what();
    }
    journal_.close();
    // Never dropped: kept beside the state under a name that says why, for the user to mend.
    const auto moved = file_.moveAside(fileStamp());
    if (!moved.path)
        return "the state file " + file_.path() + " could not be used (" + why + ") nor moved aside: " + moved.problem;
    std::string journalKept;
    if (moved.journal)
        journalKept = ", and its journal as " + *moved.journal;
    log("the state file " + file_.path() + " could not be used (" + why + "), so the engine starts with an empty "
        "state. The file is kept as " + *moved.path + journalKept + ": to recover it, stop the engine, mend that file "
        "and move it back to " + file_.path() + ".");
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
    // Only the one saver changes `durable_`, the journal and the marks (writers wait for the lock
    // this holds shared; readers never touch the marks), so it may do so without the save lock.
    Change at;
    std::string bytes;
    std::string problem;
    bool whole = true;
    std::string journalID;
    {
        std::shared_lock lock(mutex_);
        at = latest_;
        if (at.generation == durable_.generation && at.version == durable_.version)
            return true;
        try {
            whole = !journal_.isOpen() || fileBytes_ < kJournalFrom;
            if (!whole) {
                bytes = state_.changesJson().dump(-1, ' ', false, json::Json::error_handler_t::replace);
                // Past the state file's size, writing it anew costs less than reading the journal back.
                whole = journal_.size() + bytes.size() > fileBytes_;
            }
            if (whole) {
                journalID = newId("journal");
                json::Json j = state_.toJson();
                j["journal"] = journalID;
                bytes = j.dump(1, ' ', false, json::Json::error_handler_t::replace);
            }
        } catch (const std::exception& e) {
            problem = e.what();
        }
        state_.clearMarks();
    }
    if (problem.empty() && whole) {
        problem = file_.write(bytes).value_or("");
        if (problem.empty()) {
            fileBytes_ = bytes.size();
            if (fileBytes_ < kJournalFrom) {
                journal_.close();
            } else if (auto notStarted = journal_.start(journalID)) {
                // The change is on disk all the same; the next save writes the state file again.
                log("the state journal " + journal_.path() + " could not be started: " + *notStarted);
            }
        }
    } else if (problem.empty()) {
        problem = journal_.append(bytes).value_or("");
    }
    if (problem.empty()) {
        std::lock_guard lock(saveMutex_);
        durable_ = at;
        return true;
    }

    // The changes since the last save are not on disk: the state goes back to what is.
    log("the state could not be saved: " + problem + "; the changes since the last save are undone");
    std::optional<EngineState> restored;
    try {
        restored = readDisk();
    } catch (const std::exception& e) {
        // The changes stay, no longer marked: the next save writes the whole state.
        journal_.close();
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
