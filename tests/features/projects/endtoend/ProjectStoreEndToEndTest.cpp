// The store against the real stand-in engine: the whole life of projects as the screens drive it.
#include "tests/engine/EngineProcess.h"
#include "tests/features/projects/support/ProjectsEngine.h"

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

} // namespace
} // namespace pindrel::test
