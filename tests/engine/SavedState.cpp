/*
 * Works on the engine's SQLite file directly instead of through the engine's socket. Reading and
 * editing share one helper, which opens a connection, runs a statement and closes again, so no
 * handle outlives a call. Write marks come from file metadata and open no database. A database
 * error is recorded as a test failure, and the caller still gets the text collected so far.
 */
#include "tests/engine/SavedState.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>

namespace pindrel::test {
namespace {

// One statement with text parameters, run to its end; the text of every row's columns.
std::string run(const std::string& stateDir, const char* sql, const std::vector<std::string>& params)
{
    sqlite3* db = nullptr;
    std::string out;
    // Without the create flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(databasePath(stateDir).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "the state database could not be opened: " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        int rc = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                if (const auto* text = sqlite3_column_text(stmt, c))
                    out += reinterpret_cast<const char*>(text) + std::string("\n");
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

std::string markOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "none";
    // For equality checks alone: the nanoseconds are not padded, so 5 ns past second 12 reads
    // "12.5".
    return std::to_string(info.st_size) + "@" + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

} // namespace

std::string databasePath(const std::string& stateDir) { return stateDir + "/engine-state.db"; }

std::string savedText(const std::string& stateDir)
{
    return run(stateDir, "SELECT list, key, body FROM records ORDER BY list, position", {})
           + run(stateDir, "SELECT name, body FROM state_values ORDER BY name", {});
}

void setSavedField(const std::string& stateDir, const std::string& list, const std::string& key,
                   const std::string& path, const std::string& text)
{
    run(stateDir, "UPDATE records SET body = json_set(body, ?3, ?4) WHERE list = ?1 AND key = ?2", {list, key, path, text});
}

std::string writeMark(const std::string& stateDir)
{
    // In write-ahead mode a commit can reach the log and leave the main file untouched, so both
    // are marked.
    return markOf(databasePath(stateDir)) + " " + markOf(databasePath(stateDir) + "-wal");
}

} // namespace pindrel::test
