// The state's journal: a change to a large state is appended beside the state file instead of
// rewriting it, survives a restart, a tail cut short by a crash is dropped, the journal is folded into
// a new state file once it outgrows it, and a failed append is reported and undone.

#include "engine/routing/Reply.h"
#include "engine/state/Store.h"
#include "tests/engine/EngineTesting.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace pindrel::test {
namespace {

namespace fs = std::filesystem;
using engine::EngineState;
using engine::Store;

// Drives a store on a temporary folder and judges it from outside: by the state as JSON text, the
// journal's size and the state file's inode. An inode that stays the same counts as a file not
// replaced, and a file that cannot be read by stat gives 0. The tests first make the state large
// so that changes go to the journal, take their baselines, then write, damage or block the files
// and compare. Most finish with a restart, which shows what really reached the disk.
ino_t inodeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::string stateText(Store& store)
{
    // Compares whole states by one string, so a difference in any serialized field shows, not only
    // in the projects.
    return store.read([](const EngineState& s) { return s.toJson().dump(); });
}

// The name's length sets the size of the record, which lets a test choose how many bytes a change
// adds.
DaemonProject project(const std::string& id, std::size_t nameSize = 10)
{
    DaemonProject p;
    p.id = id;
    p.name = std::string(nameSize, 'n');
    return p;
}

/// A state folder with a store on it; `reopen` stands for a restart.
class JournalFolder {
public:
    JournalFolder() { reopen(); }

    Store& store() { return *store_; }
    std::string folder() const { return dir_.path().toStdString() + "/state"; }
    std::string statePath() const { return folder() + "/engine-state.json"; }
    std::string journalPath() const { return folder() + "/engine-state.journal"; }
    void reopen() { restart(); }
    /// Stops the store, runs `whileStopped`, and starts it again.
    void restart(const std::function<void()>& whileStopped = {})
    {
        // The old store has to be gone before the files are edited and before a second store opens
        // the same folder; assigning the new one directly would build it while the old one still
        // lived.
        store_.reset();
        if (whileStopped)
            whileStopped();
        store_ = std::make_unique<Store>(folder());
        const auto problem = store_->load();
        // ASSERT_FALSE returns from the function it stands in, so it cannot be used in the
        // constructor, which reaches it through this method.
        ASSERT_FALSE(problem) << *problem;
    }
    /// A state past the size from which changes go to the journal.
    void makeLarge()
    {
        // The name alone is kJournalFrom characters long, so the state's text is larger than that
        // whatever else it holds.
        store_->write([](EngineState& s) { s.projects.push_back(project("large", Store::kJournalFrom)); });
        ASSERT_TRUE(fs::exists(journalPath()));
    }

private:
    // Declared before the store so that it is destroyed after it: the folder is removed only once
    // the store is gone.
    QTemporaryDir dir_;
    std::unique_ptr<Store> store_;
};

TEST(StateJournal, ChangesToALargeStateAreAppendedAndSurviveARestart)
{
    JournalFolder f;
    // A state file written before the journal existed loads as it is.
    {
        EngineState old;
        old.projects.push_back(project("old"));
        fs::create_directories(f.folder());
        std::ofstream(f.statePath()) << old.toJson().dump(1);
    }
    f.reopen();
    ASSERT_EQ(f.store().read([](const EngineState& s) { return s.projects.size(); }), 1u);

    f.makeLarge();
    // Both baselines are taken after makeLarge, so the large record itself does not count against
    // the limit below.
    const ino_t file = inodeOf(f.statePath());
    const auto journalBefore = fs::file_size(f.journalPath());
    f.store().write([](EngineState& s) {
        s.projects.push_back(project("a"));
        s.projects.push_back(project("b"));
        s.settingsOf("a").exportRoot = "/exports";
        s.nextNoticeID = 7;
    });
    f.store().write([](EngineState& s) { s.project("a")->name = "renamed"; });
    f.store().write([](EngineState& s) { erase_if(s.projects, [](const DaemonProject& p) { return p.id == "old"; }); });
    // A change through the whole list is kept whole.
    f.store().write([](EngineState& s) {
        // This includes "large", whose long name becomes 11 characters.
        for (auto& p : s.projects)
            p.name = "all of them";
    });
    EXPECT_EQ(inodeOf(f.statePath()), file) << "a small change rewrote the state file";
    EXPECT_LT(fs::file_size(f.journalPath()) - journalBefore, 2 * Store::kJournalFrom);

    const std::string before = stateText(f.store());
    f.reopen();
    EXPECT_EQ(stateText(f.store()), before);
    const auto ids = f.store().read([](const EngineState& s) {
        std::vector<std::string> out;
        for (const auto& p : s.projects)
            out.push_back(p.id);
        return out;
    });
    EXPECT_EQ(ids, (std::vector<std::string>{"large", "a", "b"})) << "order kept";
}

TEST(StateJournal, ATornTailIsDroppedAndLaterChangesFollowTheWholeEntries)
{
    JournalFolder f;
    f.makeLarge();
    f.store().write([](EngineState& s) { s.projects.push_back(project("kept")); });
    const std::string kept = stateText(f.store());
    // The offset where the last good entry ends; every damaged journal below must be cut back to
    // exactly this size.
    const auto whole = fs::file_size(f.journalPath());
    f.store().write([](EngineState& s) { s.projects.push_back(project("torn")); });
    const auto withTorn = fs::file_size(f.journalPath());
    const std::string journal = contentOf(f.journalPath());

    struct Case {
        const char* what;
        std::function<void()> tear;
    };
    // The first case leaves the last entry 5 bytes short, the second leaves only 4 bytes of it,
    // and the third keeps the length and alters one byte, so the file's size cannot give it away.
    const Case cases[] = {
        {"entry cut short", [&] { fs::resize_file(f.journalPath(), withTorn - 5); }},
        {"header cut short", [&] { fs::resize_file(f.journalPath(), whole + 4); }},
        {"bytes changed", [&] {
             // Opened for reading and writing together, because opening for output alone would
             // empty the file.
             std::fstream io(f.journalPath(), std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(withTorn - 10));
             io.put('#');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.restart([&] {
            // Each round appends "after" to the journal, so the saved bytes are put back before
            // the next damage.
            std::ofstream(f.journalPath(), std::ios::binary | std::ios::trunc) << journal;
            c.tear();
        });
        EXPECT_EQ(stateText(f.store()), kept);
        EXPECT_EQ(fs::file_size(f.journalPath()), whole) << "the torn tail stays in the file";
        // Were broken bytes left in front of this entry, the next load could not reach it; the
        // second restart proves that it does.
        f.store().write([](EngineState& s) { s.projects.push_back(project("after")); });
        f.restart();
        EXPECT_EQ(f.store().read([](const EngineState& s) { return s.projects.back().id; }), "after");
    }
}

TEST(StateJournal, AJournalThatOutgrowsTheStateFileIsFoldedIntoANewOne)
{
    JournalFolder f;
    f.makeLarge();
    const ino_t first = inodeOf(f.statePath());
    const auto fileSize = fs::file_size(f.statePath());
    int changes = 0;
    // The cap of 100 turns a store that never folds into a failed check instead of an endless
    // loop.
    while (inodeOf(f.statePath()) == first && changes < 100) {
        f.store().write([&](EngineState& s) { s.projects.push_back(project("p" + std::to_string(changes), 4096)); });
        ++changes;
    }
    EXPECT_NE(inodeOf(f.statePath()), first) << "the state file was never written anew";
    // Half the number of 4096-byte changes that would match the old file: for a file of 65536
    // bytes, 65536 / 4096 / 2 = 8, so more than 8 changes are needed.
    EXPECT_GT(changes, static_cast<int>(fileSize / 4096 / 2)) << "written anew before the journal grew";
    // Less than one 4096-character record, so even the change that set off the fold must not
    // remain in the journal.
    EXPECT_LT(fs::file_size(f.journalPath()), 1024u) << "the new state file starts an empty journal";

    const std::string before = stateText(f.store());
    f.reopen();
    EXPECT_EQ(stateText(f.store()), before);
}

/// Files beyond this size cannot be written by this process while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }

private:
    rlimit previous_{};
};

TEST(StateJournal, AFailedAppendIsReportedUndoneAndCutFromTheJournal)
{
    JournalFolder f;
    f.makeLarge();
    f.store().write([](EngineState& s) { s.projects.push_back(project("kept")); });
    const std::string kept = stateText(f.store());
    const auto journalSize = fs::file_size(f.journalPath());
    {
        // Leaves room for 16 more bytes, too few for an entry with a 200-character name, so the
        // append can fail partway.
        const FileSizeLimit full(journalSize + 16);
        try {
            f.store().write([](EngineState& s) { s.projects.push_back(project("lost", 200)); });
            ADD_FAILURE() << "the failed save was answered as a success";
        } catch (const engine::ApiFailure& e) {
            EXPECT_EQ(e.code(), "state_not_saved");
        }
        // Checked while the limit still holds: undoing the change and shortening the journal must
        // work without room to write.
        EXPECT_EQ(stateText(f.store()), kept) << "the change that is not on disk is gone from the state too";
        EXPECT_EQ(fs::file_size(f.journalPath()), journalSize) << "the part that got in is cut off";
    }
    // The limit ended with the block above, so this append succeeds and must follow directly on
    // the kept entries.
    f.store().write([](EngineState& s) { s.projects.push_back(project("later")); });
    const std::string later = stateText(f.store());
    f.reopen();
    EXPECT_EQ(stateText(f.store()), later);
    EXPECT_EQ(later.find("lost"), std::string::npos);
}

TEST(StateJournal, AStepThatChangesNothingWritesNothing)
{
    JournalFolder f;
    f.makeLarge();
    const ino_t file = inodeOf(f.statePath());
    const auto journalSize = fs::file_size(f.journalPath());
    for (int i = 0; i < 3; ++i) {
        f.store().quietWrite([](EngineState& s) {
            for (auto& p : s.projects) // marks every project, but changes none
                (void)p;
            return false;
        });
        // Gives a write still pending from the step its chance to reach the files before they are
        // compared.
        f.store().flush();
    }
    EXPECT_EQ(fs::file_size(f.journalPath()), journalSize);
    EXPECT_EQ(inodeOf(f.statePath()), file);

    // The next real change writes only its own record.
    f.store().write([](EngineState& s) { s.projects.push_back(project("small")); });
    // An entry that also carried "large", left over from the marks above, would be longer by that
    // project's whole name.
    EXPECT_LT(fs::file_size(f.journalPath()) - journalSize, 1024u);
}

} // namespace
} // namespace pindrel::test
