#include "engine/state/StateDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

constexpr int kSchemaVersion = 1;
// How long a database another process holds is waited for before the engine gives up on it.
constexpr int kBusyWaitMs = 5000;

// SQLite's words, with the system's when a call below it failed (a full disk says so). SQLite does not
// always keep the system's error of a failed write, so the caller passes errno as the call left it.
std::string problemOf(sqlite3* db, int callErrno = 0)
{
    if (!db)
        return "out of memory";
    std::string why = sqlite3_errmsg(db);
    const int code = sqlite3_extended_errcode(db) & 0xff;
    int err = sqlite3_system_errno(db);
    if (err == 0 && (code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN))
        err = callErrno;
    if (err != 0)
        why += std::string(" (") + std::strerror(err) + ")";
    return why;
}

StorageError errorOf(sqlite3* db, int callErrno = 0)
{
    using Kind = StorageError::Kind;
    switch (db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_NOMEM) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StorageError(problemOf(db, callErrno), Kind::busy);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return StorageError(problemOf(db, callErrno), Kind::unreadable);
    default: return StorageError(problemOf(db, callErrno));
    }
}

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int at, const std::string& text)
    {
        if (sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) != SQLITE_OK)
            fail();
        return *this;
    }
    /// True while there is a row to read.
    bool step()
    {
        errno = 0;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE) {
            const int err = errno;
            throw errorOf(db_, err);
        }
        return false;
    }
    void run()
    {
        step();
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string text(int column) const
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

    [[noreturn]] void fail() const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Statement::fail() const { throw errorOf(db_); }

void exec(sqlite3* db, const char* sql)
{
    errno = 0;
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int err = errno;
        throw errorOf(db, err);
    }
}

// Whether a statement compiles against the database's tables: false for a table or column it lacks.
bool compiles(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK)
        return true;
    if ((rc & 0xff) == SQLITE_ERROR)
        return false;
    throw errorOf(db);
}

bool holdsTable(sqlite3* db, const std::string& name)
{
    Statement select(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    select.bind(1, name);
    select.step();
    return select.integer(0) > 0;
}

// Reads the file as this engine's database, creating the tables in one that holds nothing yet. Runs
// inside a write transaction, so it changes nothing of a file it refuses.
void takeIn(sqlite3* db, const std::string& path)
{
    Statement version(db, "PRAGMA user_version");
    version.step();
    const auto found = version.integer(0);
    if (found > kSchemaVersion) {
        // Only a file that has this engine's tables is taken for a newer engine's; another program may
        // number its own schema too.
        if (holdsTable(db, "records") || holdsTable(db, "state_values"))
            throw StorageError("schema version " + std::to_string(found) + "; this engine reads up to "
                                   + std::to_string(kSchemaVersion),
                               StorageError::Kind::newer);
        throw StorageError(path + " holds tables of another program", StorageError::Kind::foreign);
    }
    if (found == 0) {
        Statement objects(db, "SELECT count(*) FROM sqlite_master");
        objects.step();
        if (objects.integer(0) > 0)
            throw StorageError(path + " holds tables of another program", StorageError::Kind::foreign);
        exec(db, "CREATE TABLE records(list TEXT NOT NULL, key TEXT NOT NULL, position INTEGER NOT NULL,"
                 " body TEXT NOT NULL, PRIMARY KEY(list, key)) WITHOUT ROWID;"
                 "CREATE INDEX records_order ON records(list, position);"
                 "CREATE TABLE state_values(name TEXT PRIMARY KEY, body TEXT NOT NULL) WITHOUT ROWID;"
                 "PRAGMA user_version=1;");
        return;
    }
    if (!compiles(db, "SELECT list, key, position, body FROM records WHERE 0")
        || !compiles(db, "SELECT name, body FROM state_values WHERE 0"))
        throw StorageError(path + " holds tables of another program", StorageError::Kind::foreign);
}

// Owner-only, whatever the mode an earlier engine or another program left.
void keepPrivate(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 0177) != 0)
        ::chmod(path.c_str(), 0600);
}

} // namespace

StateDatabase::StateDatabase(std::string path) : path_(std::move(path)) {}

StateDatabase::~StateDatabase() { close(); }

void StateDatabase::close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

void StateDatabase::open()
{
    close();
    // Created owner-only: SQLite gives its log and index the mode of the database.
    if (const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    const int rc = sqlite3_open_v2(path_.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    try {
        if (rc != SQLITE_OK)
            throw errorOf(db_);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyWaitMs);
        // The write lock first: a process writing the file, or holding it alone, is waited for, and the
        // file is looked at only once no one else can change it.
        exec(db_, "BEGIN IMMEDIATE");
        try {
            takeIn(db_, path_);
            exec(db_, "COMMIT");
        } catch (...) {
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        exec(db_, "PRAGMA journal_mode=WAL");
        exec(db_, "PRAGMA synchronous=FULL");
        for (const char* suffix : {"", "-wal", "-shm"})
            keepPrivate(path_ + suffix);
    } catch (...) {
        close();
        throw;
    }
}

std::vector<std::string> StateDatabase::rows(const std::string& list)
{
    Statement select(db_, "SELECT body FROM records WHERE list = ?1 ORDER BY position");
    select.bind(1, list);
    std::vector<std::string> bodies;
    while (select.step())
        bodies.push_back(select.text(0));
    return bodies;
}

std::optional<std::string> StateDatabase::value(const std::string& name)
{
    Statement select(db_, "SELECT body FROM state_values WHERE name = ?1");
    select.bind(1, name);
    if (!select.step())
        return std::nullopt;
    return select.text(0);
}

bool StateDatabase::holdsState()
{
    Statement select(db_, "SELECT EXISTS(SELECT 1 FROM records) OR EXISTS(SELECT 1 FROM state_values)");
    select.step();
    return select.integer(0) != 0;
}

void StateDatabase::save(const StateSave& save)
{
    if (!db_)
        throw StorageError("the state database is not open");
    exec(db_, "BEGIN IMMEDIATE");
    try {
        Statement dropAll(db_, "DELETE FROM records WHERE list = ?1");
        Statement drop(db_, "DELETE FROM records WHERE list = ?1 AND key = ?2");
        // A record already kept keeps its place; a new one goes after the last.
        Statement put(db_, "INSERT INTO records(list, key, position, body) VALUES(?1, ?2,"
                           " (SELECT coalesce(max(position) + 1, 0) FROM records WHERE list = ?1), ?3)"
                           " ON CONFLICT(list, key) DO UPDATE SET body = excluded.body");
        Statement putValue(db_, "INSERT INTO state_values(name, body) VALUES(?1, ?2)"
                                " ON CONFLICT(name) DO UPDATE SET body = excluded.body");
        for (const auto& list : save.lists) {
            if (list.whole)
                dropAll.bind(1, list.name).run();
            for (const auto& key : list.drop)
                drop.bind(1, list.name).bind(2, key).run();
            for (const auto& row : list.put)
                put.bind(1, list.name).bind(2, row.key).bind(3, row.body).run();
        }
        for (const auto& [name, body] : save.values)
            putValue.bind(1, name).bind(2, body).run();
        exec(db_, "COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace pindrel::engine
