// The store against the real stand-in engine: the whole life of projects as the screens drive it.
#include "features/projects/screen/ProjectsScreenModel.h"
#include "features/projects/switcher/ProjectSwitcherModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/features/projects/support/ProjectsEngine.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

class StoreOnEngine : public StoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
        store = std::make_unique<ProjectStore>(DaemonClient(engine.socketPath(), std::chrono::seconds(10)), settings);
    }
    const DaemonProject* find(const std::string& id) const
    {
        for (const auto& p : store->projects())
            if (p.id == id)
                return &p;
        return nullptr;
    }

    EngineProcess engine;
};

/// Waits until the store has answered one more time through `signal`.
template <class Signal>
void awaitStore(ProjectStore& store, Signal signal, const std::function<void()>& action)
{
    QSignalSpy spy(&store, signal);
    action();
    ASSERT_TRUE(waitUntil([&] { return spy.count() == 1; }));
}

TEST_F(StoreOnEngine, CreateRenameArchiveBringBackDeleteAndSwitch)
{
    load();
    ASSERT_EQ(error(), std::nullopt);
    const auto seeded = store->projects().size();

    ASSERT_TRUE(create("Alpha"));
    const std::string alpha = *active();
    ASSERT_TRUE(create("Beta"));
    const std::string beta = *active();
    EXPECT_NE(alpha, beta);
    EXPECT_EQ(stored(), beta);
    EXPECT_EQ(store->projects().size(), seeded + 2);
    // The engine heard about the open: the reloaded record carries the time.
    EXPECT_TRUE(find(beta)->lastOpenedAt);

    ASSERT_TRUE(rename(alpha, "Alpha Prime"));
    EXPECT_EQ(find(alpha)->name, "Alpha Prime");

    select(alpha);
    EXPECT_EQ(active(), alpha);
    EXPECT_EQ(stored(), alpha);

    // Archiving the active project moves to the most recently opened one left.
    ASSERT_TRUE(archive(alpha, true));
    EXPECT_TRUE(find(alpha)->isArchived());
    EXPECT_EQ(active(), beta);

    ASSERT_TRUE(archive(alpha, false));
    EXPECT_FALSE(find(alpha)->isArchived());
    EXPECT_EQ(active(), beta);

    ASSERT_TRUE(remove(beta));
    EXPECT_EQ(find(beta), nullptr);
    ASSERT_TRUE(active());
    EXPECT_NE(*active(), beta);
    EXPECT_EQ(error(), std::nullopt);

    // The engine's refusal reaches the store as its own words.
    EXPECT_FALSE(create(""));
    EXPECT_EQ(error(), "A project needs a name.");

    // The next launch starts from the remembered project.
    const auto remembered = stored();
    store = std::make_unique<ProjectStore>(DaemonClient(engine.socketPath(), std::chrono::seconds(10)), settings);
    load();
    EXPECT_EQ(active(), remembered);
}

TEST_F(StoreOnEngine, TheSwitcherAndTheScreenDriveTheEngine)
{
    ProjectsScreenModel screen;
    ProjectSwitcherModel switcher;
    awaitStore(*store, &ProjectStore::loadFinished, [&] { screen.setStore(store.get()); });
    switcher.setStore(store.get());
    const int seeded = screen.rows()->count();

    // New Project from the switcher, typed with spaces around the name.
    switcher.newProject();
    switcher.sheet()->setName(QStringLiteral("  Alpha\t"));
    switcher.sheet()->submit();
    ASSERT_TRUE(waitUntil([&] { return switcher.sheet() == nullptr; }));
    EXPECT_EQ(switcher.title(), QStringLiteral("Alpha"));
    const std::string alpha = *active();

    // New Project from the screen, then switch back to Alpha from the switcher.
    screen.newProject();
    screen.createSheet()->setName(QStringLiteral("Beta"));
    screen.createSheet()->submit();
    ASSERT_TRUE(waitUntil([&] { return screen.createSheet() == nullptr; }));
    EXPECT_EQ(switcher.title(), QStringLiteral("Beta"));
    const std::string beta = *active();
    EXPECT_EQ(screen.rows()->count(), seeded + 2);
    awaitStore(*store, &ProjectStore::selectFinished, [&] { switcher.choose(QString::fromStdString(alpha)); });
    EXPECT_EQ(switcher.title(), QStringLiteral("Alpha"));

    screen.rename(QString::fromStdString(alpha));
    screen.renameSheet()->setName(QStringLiteral("Alpha Prime "));
    screen.renameSheet()->submit();
    ASSERT_TRUE(waitUntil([&] { return screen.renameSheet() == nullptr; }));
    EXPECT_EQ(switcher.title(), QStringLiteral("Alpha Prime"));

    // Archiving the active project hands the mark to another; bringing it back keeps that one.
    awaitStore(*store, &ProjectStore::setArchivedFinished, [&] { screen.archive(QString::fromStdString(alpha)); });
    EXPECT_TRUE(find(alpha)->isArchived());
    ASSERT_TRUE(active());
    EXPECT_NE(*active(), alpha);
    awaitStore(*store, &ProjectStore::setArchivedFinished, [&] { screen.bringBack(QString::fromStdString(alpha)); });
    EXPECT_FALSE(find(alpha)->isArchived());

    // Beta is empty: the screen deletes it after the confirmation.
    screen.askDelete(QString::fromStdString(beta));
    ASSERT_TRUE(screen.confirmingDelete());
    EXPECT_EQ(screen.deleteTitle(), QStringLiteral("Delete Beta?"));
    awaitStore(*store, &ProjectStore::removeFinished, [&] { screen.confirmDelete(); });
    EXPECT_EQ(find(beta), nullptr);
    EXPECT_EQ(screen.rows()->count(), seeded + 1);
    EXPECT_EQ(screen.error(), QString());
}

} // namespace
} // namespace pindrel::test
