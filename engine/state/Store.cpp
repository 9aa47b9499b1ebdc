#include "engine/state/Store.h"

#include "engine/state/AsideName.h"
#include "engine/state/LegacyState.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

constexpr const char* kDatabaseName = "engine-state.db";
constexpr const char* kLockName = "engine-state.lock";

// One line each, whatever the reason quoted in it holds: the window reads the log by lines.
void log(std::string line)
{
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    std::fprintf(stderr, "pindreld: %s\n", line.c_str());
}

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

// The one line for a state that could not be read and was kept aside; the same for either format.
void logKeptAside(const std::string& what, const std::string& path, const std::string& why, const std::string& aside,
                  const std::optional<std::string>& besideIt, const char* besideWhat)
{
    std::string kept;
    if (besideIt)
        kept = ", its " + std::string(besideWhat) + " as " + *besideIt;
    log(what + " " + path + " could not be read (" + why + ") and was kept aside as " + aside + kept
        + "; starting with an empty state. To recover it, stop the engine, mend that file and move it back to "
        + path + ".");
}

} // namespace

Store::Store(std::string folder) : folder_(std::move(folder)), db_(folder_ + "/" + kDatabaseName) {}

Store::~Store()
{
    db_.close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

std::optional<std::string> Store::prepareFolder()
{
    if (folder_.empty() || folder_.front() != '/')
        return "the state folder " + folder_ + " is not an absolute path.";
    if (!QDir().mkpath(QString::fromStdString(folder_)))
        return "the state folder " + folder_ + " could not be created.";
    struct stat info {};
    if (::stat(folder_.c_str(), &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0077) != 0)
        ::chmod(folder_.c_str(), info.st_mode & 0700);
    // Held for the engine's whole life: a second engine on the folder would keep a state of its own, and
    // removal waits for it to be released.
    const std::string lockPath = folder_ + "/" + kLockName;
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0)
        return "the state folder " + folder_ + " could not be locked: " + std::strerror(errno) + ".";
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        if (err == EWOULDBLOCK)
            return "the state folder " + folder_ + " is in use by another engine.";
        return "the state folder " + folder_ + " could not be locked: " + std::strerror(err) + ".";
    }
    if (::fstat(lockFd_, &info) == 0 && (info.st_mode & 0177) != 0)
        ::fchmod(lockFd_, 0600);
    return std::nullopt;
}

std::string Store::refusal(const StorageError& e) const
{
    const std::string& path = db_.path();
    switch (e.kind()) {
    case StorageError::Kind::busy:
        return "the state database " + path + " is in use by another process.";
    case StorageError::Kind::newer:
        return "the state database " + path + " was written by a newer engine (" + e.what() + ").";
    case StorageError::Kind::foreign: return path + " is not this engine's state database.";
    case StorageError::Kind::unreadable:
    case StorageError::Kind::failed: break;
    }
    return "the state database " + path + " could not be used: " + e.what() + ".";
}

std::optional<std::string> Store::replaceDatabase(const std::string& why)
{
    db_.close();
    // Never dropped: kept beside the state under a name that says why, for the user to mend. Its log
    // holds committed changes, so it goes along; the shared-memory index is rebuilt from it.
    const std::string suffix = ".unreadable-" + fileStamp();
    const std::string aside = asideName(db_.path(), suffix);
    if (::rename(db_.path().c_str(), aside.c_str()) != 0)
        return "the state database " + db_.path() + " could not be read (" + why + ") nor kept aside: "
               + std::strerror(errno) + ".";
    std::optional<std::string> logAside = asideName(db_.logPath(), suffix);
    if (::rename(db_.logPath().c_str(), logAside->c_str()) != 0)
        logAside.reset();
    ::unlink((db_.path() + "-shm").c_str());
    logKeptAside("the state database", db_.path(), why, aside, logAside, "write-ahead log");
    try {
        db_.open();
    } catch (const StorageError& e) {
        return refusal(e);
    }
    return std::nullopt;
}

std::optional<std::string> Store::importLegacy()
{
    const LegacyState legacy(folder_);
    legacy.removeLeftovers();
    if (!legacy.exists())
        return std::nullopt;
    std::string why;
    try {
        EngineState old = legacy.read();
        try {
            // A database holding a state already took the file in (the engine stopped before moving it).
            if (!db_.holdsState())
                db_.save(old.changes(true));
        } catch (const StorageError& e) {
            // The file is good: it stays for the next start to import.
            return "the state file " + legacy.path() + " could not be imported into " + db_.path() + ": " + e.what() + ".";
        }
        const auto moved = legacy.moveAside(".imported-" + fileStamp());
        if (!moved.path) {
            log("the state file " + legacy.path() + " was imported into " + db_.path()
                + " but could not be moved aside: " + moved.problem);
            return std::nullopt;
        }
        std::string journal;
        if (moved.journal)
            journal = ", and its journal as " + *moved.journal;
        log("the state file " + legacy.path() + " was imported into " + db_.path() + ". The file is kept as "
            + *moved.path + journal + ".");
        return std::nullopt;
    } catch (const std::exception& e) {
        why = e.what();
    }
    const auto moved = legacy.moveAside(".unreadable-" + fileStamp());
    if (!moved.path) {
        log("the state file " + legacy.path() + " could not be read (" + why + ") nor kept aside: " + moved.problem);
        return std::nullopt;
    }
    logKeptAside("the state file", legacy.path(), why, *moved.path, moved.journal, "journal");
    return std::nullopt;
}

std::optional<std::string> Store::load()
{
    if (auto problem = prepareFolder())
        return problem;
    try {
        db_.open();
    } catch (const StorageError& e) {
        if (e.kind() != StorageError::Kind::unreadable)
            return refusal(e);
        if (auto problem = replaceDatabase(e.what()))
            return problem;
    }
    if (auto problem = importLegacy())
        return problem;
    std::string why;
    try {
        EngineState loaded = EngineState::read(db_);
        std::unique_lock lock(mutex_);
        state_ = std::move(loaded);
        return std::nullopt;
    } catch (const StorageError& e) {
        if (e.kind() != StorageError::Kind::unreadable)
            return refusal(e);
        why = e.what();
    } catch (const std::exception& e) {
        // A record this engine cannot read: the file is spoiled, not busy.
        why = e.what();
    }
    return replaceDatabase(why);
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
            throw StateNotSaved("The change could not be saved: " + failures_[change.generation] + ".");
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
    } catch (const StateNotSaved&) {
        // Already logged by the save.
    }
}

bool Store::saveNow()
{
    // Only the one saver changes `durable_`, the database and the marks (writers wait for the lock
    // this holds shared; readers never touch the marks), so it may do so without the save lock.
    Change at;
    StateSave save;
    std::string problem;
    {
        std::shared_lock lock(mutex_);
        at = latest_;
        if (at.generation == durable_.generation && at.version == durable_.version)
            return true;
        try {
            save = state_.changes();
        } catch (const std::exception& e) {
            problem = e.what();
        }
        state_.clearMarks();
    }
    if (problem.empty()) {
        try {
            db_.save(save);
        } catch (const StorageError& e) {
            problem = e.what();
        }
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
        restored = EngineState::read(db_);
    } catch (const std::exception& e) {
        log("the state on disk could not be read back either: " + std::string(e.what()));
    }
    std::uint64_t ended = 0;
    {
        std::unique_lock lock(mutex_);
        if (restored) {
            state_ = std::move(*restored);
        } else {
            // The changes stay, all marked: the next save writes the whole state.
            state_.forEachList([](const char*, auto& list) { list.all(); });
        }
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
