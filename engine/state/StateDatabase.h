#pragma once
// The engine's state on disk: one SQLite database in the state folder, a row per record and a row per
// small value. The database keeps a write-ahead log and syncs every commit, so a save is one
// transaction that is either wholly on disk or not at all.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace pindrel::engine {

/// The storage failed; the message says why in the system's words, the kind what the engine may do about
/// it: only a file unreadable as a database may be kept aside, every other state is left where it is.
class StorageError : public std::runtime_error {
public:
    enum class Kind {
        failed,
        /// Another process holds the database, and went on holding it while the engine waited.
        busy,
        /// The file is not a database, or a damaged one.
        unreadable,
        /// A newer engine's database; the message names both schema versions.
        newer,
        /// A database, but not this engine's.
        foreign,
    };
    explicit StorageError(const std::string& what, Kind kind = Kind::failed) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

/// What one save writes: per list the records to drop and those to put (a new one goes last in its
/// list), or the whole list in order; and the small values.
struct StateSave {
    struct Row {
        std::string key;
        std::string body;
    };
    struct List {
        std::string name;
        bool whole = false;
        std::vector<std::string> drop;
        std::vector<Row> put;
    };
    std::vector<List> lists;
    std::vector<std::pair<std::string, std::string>> values;
};

class StateDatabase {
public:
    explicit StateDatabase(std::string path);
    ~StateDatabase();
    StateDatabase(const StateDatabase&) = delete;
    StateDatabase& operator=(const StateDatabase&) = delete;

    const std::string& path() const { return path_; }
    std::string logPath() const { return path_ + "-wal"; }
    /// Opens the database, creating it (owner-only) when missing, and takes it in only when it is this
    /// engine's; a file of another kind is left as it is. Throws `StorageError` when it cannot be used.
    void open();
    void close();
    /// The bodies of a list's records in list order. Throws `StorageError`.
    std::vector<std::string> rows(const std::string& list);
    /// A small value's body; nullopt when none was saved. Throws `StorageError`.
    std::optional<std::string> value(const std::string& name);
    /// Whether the database holds anything at all. Throws `StorageError`.
    bool holdsState();
    /// Writes the save in one transaction; throws `StorageError` with the reason, the database then as
    /// it was.
    void save(const StateSave& save);

private:
    std::string path_;
    sqlite3* db_ = nullptr;
};

} // namespace pindrel::engine
