// The state database: a change writes only its own records, survives a restart with the lists' order
// kept, a failed save is reported and undone, a step that changes nothing writes nothing, and a state
// folder of the earlier format (a state file and its journal) is imported once and kept aside.

#include "engine/state/Store.h"
#include "tests/engine/EngineTesting.h"
#include "tests/engine/SavedState.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace pindrel::test {
namespace {

namespace fs = std::filesystem;
using engine::EngineState;
using engine::Store;

std::string stateText(Store& store)
{
    return store.read([](const EngineState& s) { return s.toJson().dump(); });
}

std::vector<std::string> projectIDs(Store& store)
{
    return store.read([](const EngineState& s) {
        std::vector<std::string> out;
        for (const auto& p : s.projects)
            out.push_back(p.id);
        return out;
    });
}

DaemonProject project(const std::string& id, std::size_t nameSize = 10)
{
    DaemonProject p;
    p.id = id;
    p.name = std::string(nameSize, 'n');
    return p;
}

/// A state folder with a store on it; `restart` stands for a restart of the engine.
class StateFolder {
public:
    StateFolder() { restart(); }

    Store& store() { return *store_; }
    std::string folder() const { return dir_.path().toStdString() + "/state"; }
    std::string logPath() const { return databasePath(folder()) + "-wal"; }
    /// Stops the store, runs `whileStopped`, and starts it again.
    void restart(const std::function<void()>& whileStopped = {})
    {
        store_.reset();
        if (whileStopped)
            whileStopped();
        store_ = std::make_unique<Store>(folder());
        const auto problem = store_->load();
        ASSERT_FALSE(problem) << *problem;
    }
    /// A state of many records: a change that wrote them all would show.
    void makeLarge()
    {
        store_->write([](EngineState& s) {
            for (int i = 0; i < 200; ++i)
                s.projects.push_back(project("large" + std::to_string(i), 190));
        });
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<Store> store_;
};

TEST(StateDatabase, ChangesWriteOnlyTheirRecordsAndSurviveARestartInOrder)
{
    StateFolder f;
    f.store().write([](EngineState& s) { s.projects.push_back(project("old")); });
    f.makeLarge();
    const auto logBefore = fs::file_size(f.logPath());
    f.store().write([](EngineState& s) {
        s.projects.push_back(project("a"));
        s.projects.push_back(project("b"));
        s.settingsOf("a").exportRoot = "/exports";
        s.nextNoticeID = 7;
    });
    f.store().write([](EngineState& s) { s.project("a")->name = "renamed"; });
    f.store().write([](EngineState& s) { erase_if(s.projects, [](const DaemonProject& p) { return p.id == "old"; }); });
    // Removed and added again: it goes last, on disk as in the list.
    f.store().write([](EngineState& s) {
        erase_if(s.projects, [](const DaemonProject& p) { return p.id == "large0"; });
        s.projects.push_back(project("large0"));
    });
    EXPECT_LT(fs::file_size(f.logPath()) - logBefore, 64u * 1024) << "a small change wrote the whole state";
    // A change through the whole list is kept whole.
    f.store().write([](EngineState& s) {
        for (auto& p : s.projects.all())
            p.name = "all of them";
    });

    const std::string before = stateText(f.store());
    f.restart();
    EXPECT_EQ(stateText(f.store()), before);
    const auto ids = projectIDs(f.store());
    ASSERT_EQ(ids.size(), 202u);
    EXPECT_EQ(ids[0], "large1") << "order kept";
    EXPECT_EQ((std::vector<std::string>(ids.end() - 3, ids.end())), (std::vector<std::string>{"a", "b", "large0"}));
}

TEST(StateDatabase, AFailedSaveIsReportedAndUndone)
{
    StateFolder f;
    f.makeLarge();
    f.store().write([](EngineState& s) { s.projects.push_back(project("kept")); });
    const std::string kept = stateText(f.store());
    {
        const FileSizeLimit full(fs::file_size(f.logPath()) + 16);
        try {
            f.store().write([](EngineState& s) {
                s.projects.push_back(project("lost", 200));
                s.project("kept")->name = "changed and lost";
            });
            ADD_FAILURE() << "the failed save was answered as a success";
        } catch (const engine::StateNotSaved& e) {
            EXPECT_NE(std::string(e.what()).find("File too large"), std::string::npos) << e.what();
        }
        EXPECT_EQ(stateText(f.store()), kept) << "the change that is not on disk is gone from the state too";
    }
    f.store().write([](EngineState& s) { s.projects.push_back(project("later")); });
    const std::string later = stateText(f.store());
    f.restart();
    EXPECT_EQ(stateText(f.store()), later);
    EXPECT_EQ(later.find("lost"), std::string::npos);
}

TEST(StateDatabase, AStepThatChangesNothingWritesNothing)
{
    StateFolder f;
    f.makeLarge();
    const std::string mark = writeMark(f.folder());
    for (int i = 0; i < 3; ++i) {
        f.store().quietWrite([](EngineState& s) {
            s.projects.all(); // marks every project, but changes none
            return false;
        });
        f.store().flush();
    }
    EXPECT_EQ(writeMark(f.folder()), mark);
}

// The earlier format's journal entry: its length and checksum, then the entry.
std::string journalEntry(const std::string& entry)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : entry) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char header[64];
    std::snprintf(header, sizeof header, "%zu %016llx\n", entry.size(), static_cast<unsigned long long>(h));
    return header + entry + "\n";
}

std::vector<fs::path> filesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path());
    return out;
}

TEST(StateDatabase, AStateFolderOfTheEarlierFormatIsImportedOnceAndKeptAside)
{
    StateFolder f;
    EngineState old;
    old.projects.push_back(project("old"));
    old.projects.push_back(project("renamed later"));
    old.nextNoticeID = 5;
    json::Json file = old.toJson();
    file["journal"] = "j1";
    const std::string fileText = file.dump(1);
    // Each entry: per list the records put and the keys dropped, and the small values whole.
    const auto entry = [&](std::vector<DaemonProject> put, std::vector<std::string> drop, int nextNotice) {
        json::Json projects = json::Json::object();
        if (!put.empty())
            projects["put"] = json::write(put);
        if (!drop.empty())
            projects["drop"] = drop;
        json::Json e = json::Json::object();
        e["projects"] = projects;
        e["next_notice_id"] = nextNotice;
        e["channel"] = json::write(old.channel);
        return e.dump();
    };
    DaemonProject renamed = project("renamed later");
    renamed.name = "renamed";
    const std::string rename = entry({renamed}, {}, 6);
    const std::string add = entry({project("added")}, {"old"}, 7);
    const std::string torn = journalEntry(entry({}, {"added"}, 8));
    const std::string journal = "pindrel-state-journal 1 j1\n" + journalEntry(rename) + journalEntry(add)
                                + torn.substr(0, torn.size() - 5);
    f.restart([&] {
        fs::remove_all(f.folder());
        fs::create_directories(f.folder());
        std::ofstream(f.folder() + "/engine-state.json") << fileText;
        std::ofstream(f.folder() + "/engine-state.journal") << journal;
    });

    EXPECT_EQ(projectIDs(f.store()), (std::vector<std::string>{"renamed later", "added"})) << "a torn entry is left out";
    EXPECT_EQ(f.store().read([](const EngineState& s) { return s.nextNoticeID; }), 7);
    EXPECT_FALSE(fs::exists(f.folder() + "/engine-state.json"));
    const auto keptFile = filesStartingWith(f.folder(), "engine-state.json.imported-");
    const auto keptJournal = filesStartingWith(f.folder(), "engine-state.journal.imported-");
    ASSERT_EQ(keptFile.size(), 1u);
    ASSERT_EQ(keptJournal.size(), 1u);
    EXPECT_EQ(contentOf(keptFile[0]), fileText);
    EXPECT_EQ(contentOf(keptJournal[0]), journal);

    // Changed since, and the old file put back as if the move had not happened: the database wins.
    f.store().write([](EngineState& s) { s.projects.push_back(project("new")); });
    const std::string now = stateText(f.store());
    f.restart([&] { fs::copy_file(keptFile[0], f.folder() + "/engine-state.json"); });
    EXPECT_EQ(stateText(f.store()), now);
    EXPECT_EQ(filesStartingWith(f.folder(), "engine-state.json.imported-").size(), 2u);
}

} // namespace
} // namespace pindrel::test
