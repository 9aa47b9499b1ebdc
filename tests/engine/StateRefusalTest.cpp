// A state the engine may not take is left as it is: held by another process, written by a newer engine,
// another program's database, or a folder another engine holds. The engine says why in one line and
// exits non-zero; the files are untouched. The state files are owner-only.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"
#include "tests/engine/SavedState.h"

#include "client/projects/ProjectRoutes.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace pindrel::test {
namespace {

namespace fs = std::filesystem;

/// A connection of another process to the state database, closed when it ends.
using Holder = std::shared_ptr<void>;

Holder openDatabase(const std::string& stateDir, const char* sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(databasePath(stateDir).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    return Holder(db, [](void* d) { sqlite3_close(static_cast<sqlite3*>(d)); });
}

/// The database and what its log holds, as they lie: which file, a digest of its bytes.
std::string fingerprint(const std::string& stateDir)
{
    std::string out;
    for (const char* suffix : {"", "-wal"}) {
        const std::string path = databasePath(stateDir) + suffix;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || (info.st_size == 0 && *suffix))
            continue;
        out += path + " inode " + std::to_string(info.st_ino) + " size " + std::to_string(info.st_size) + " digest "
               + std::to_string(std::hash<std::string>()(contentOf(path))) + "\n";
    }
    return out;
}

/// A state folder with a project in it, as an engine left it.
void makeHealthyState(EngineProcess& engine)
{
    ASSERT_TRUE(engine.start());
    createProject(engine.client(), "Warehouse");
    ASSERT_EQ(engine.stop(), 0);
}

unsigned modeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(StateRefusal, AStateTheEngineMayNotTakeIsLeftAsItIsAndTheEngineSaysWhy)
{
    struct Case {
        const char* what;
        std::function<void(EngineProcess&)> prepare;
        /// Another process's hold on the database, kept until the engine has ended. Taken after the
        /// files are read: a process that closes a file drops every lock it held on it.
        std::function<Holder(const std::string& stateDir)> hold;
        /// The line after "pindreld: ", given the database's and the folder's paths.
        std::function<std::string(const std::string& db, const std::string& folder)> says;
    };
    const auto inUse = [](const std::string& db, const std::string&) {
        return "the state database " + db + " is in use by another process.";
    };
    const auto notOurs = [](const std::string& db, const std::string&) {
        return db + " is not this engine's state database.";
    };
    const auto foreign = [](const char* version) {
        return [version](EngineProcess& e) {
            QDir().mkpath(QString::fromStdString(e.stateDir()));
            openDatabase(e.stateDir(), (std::string("CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT);"
                                                    "INSERT INTO customers VALUES(1, 'Ada');PRAGMA user_version=")
                                        + version)
                                           .c_str());
        };
    };
    const Case cases[] = {
        {"held alone by another process", makeHealthyState,
         [](const std::string& stateDir) {
             return openDatabase(stateDir, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
         },
         inUse},
        {"a long write transaction of another process", makeHealthyState,
         [](const std::string& stateDir) {
             return openDatabase(stateDir, "BEGIN IMMEDIATE; INSERT INTO state_values VALUES('other', 'x');");
         },
         inUse},
        {"written by a newer engine",
         [](EngineProcess& e) {
             makeHealthyState(e);
             openDatabase(e.stateDir(), "PRAGMA user_version=7;");
         },
         {},
         [](const std::string& db, const std::string&) {
             return "the state database " + db
                    + " was written by a newer engine (schema version 7; this engine reads up to 1).";
         }},
        {"another program's database", foreign("0"), {}, notOurs},
        {"another program's numbered database", foreign("1"), {}, notOurs},
        {"another program's database numbered beyond ours", foreign("9"), {}, notOurs},
        {"a folder another engine holds",
         [](EngineProcess& e) {
             makeHealthyState(e);
             EXPECT_TRUE(e.start());
         },
         {},
         [](const std::string&, const std::string& folder) {
             return "the state folder " + folder + " is in use by another engine.";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineProcess engine;
        c.prepare(engine);
        const std::string before = fingerprint(engine.stateDir());
        ASSERT_FALSE(before.empty());
        Holder held = c.hold ? c.hold(engine.stateDir()) : Holder();

        QProcess refused;
        refused.setProcessEnvironment(engine.environment());
        refused.start(PINDREL_ENGINE_BINARY, {"--socket", QString::fromStdString(engine.socketPath() + ".other")});
        if (!refused.waitForFinished(30000)) {
            refused.kill();
            refused.waitForFinished();
            ADD_FAILURE() << "the engine started on it";
        }
        held.reset();
        EXPECT_NE(refused.exitCode(), 0);
        EXPECT_EQ(refused.readAllStandardError().toStdString(),
                  "pindreld: " + c.says(databasePath(engine.stateDir()), engine.stateDir()) + "\n");
        EXPECT_EQ(fingerprint(engine.stateDir()), before) << "the file was changed or moved";
        for (const auto& e : fs::directory_iterator(engine.stateDir()))
            EXPECT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos) << e.path();
        if (engine.process().state() != QProcess::NotRunning) {
            EXPECT_NO_THROW(projects(engine.client())) << "the engine holding the folder serves on";
            EXPECT_EQ(engine.stop(), 0);
        }
    }
}

TEST(StateRefusal, StateFilesAreOwnerOnlyHoweverTheyWereLeft)
{
    EngineProcess engine;
    const std::string db = databasePath(engine.stateDir());
    const std::string files[] = {db, db + "-wal", db + "-shm", engine.stateDir() + "/engine-state.lock"};
    for (const char* how : {"a new folder", "files an earlier engine left readable by others"}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(engine.start());
        createProject(engine.client(), "Warehouse");
        for (const auto& file : files)
            EXPECT_EQ(modeOf(file), 0600u) << file;
        ASSERT_EQ(engine.stop(), 0);
        for (const auto& file : files)
            if (fs::exists(file))
                fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                          | fs::perms::others_read);
    }
}

} // namespace
} // namespace pindrel::test
