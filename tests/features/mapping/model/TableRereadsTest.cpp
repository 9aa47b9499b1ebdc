// Re-reading one table from both servers: the two reads at once, which failure is shown, and where the
// result is written back.
#include "tests/features/mapping/support/MappingEngine.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace pindrel::test {
namespace {

using ::testing::ElementsAre;

/// Counts the reads that have arrived; each waits, on the fake engine's thread, until both have.
class BothArrive {
public:
    /// Whether the other read arrived too; the bound only ends a failing test (reads one after the other).
    bool arriveAndWait()
    {
        // The wait gives the mutex back while it sleeps, so the second read can enter and raise
        // the count.
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        // The first read sees a count of 1 and sleeps; the second makes it 2, wakes the first and
        // passes without sleeping. If the time runs out the result is false. The count is never
        // reset, so one object serves one pair of reads.
        return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return arrived_ >= 2; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
};

class Rereads : public MappingFixture {
protected:
    void SetUp() override { discovered(); }
    int schemaReads(const std::string& connection, const std::string& db) const
    {
        return fake.count("GET /v1/connections/" + connection + "/schema?database=" + db);
    }
    // Writes each column as source and target, for example "id->ID", in the order of the pair, so
    // one comparison covers names, pairing and order.
    std::vector<std::string> columnNames(const std::string& t) const
    {
        std::vector<std::string> out;
        for (const auto& c : pairNamed(t).columns)
            out.push_back(c.sourceColumn + "->" + c.targetColumn);
        return out;
    }
};

TEST_F(Rereads, RediscoverFoldsTheFreshTableInKeepsEditsAndChecks)
{
    // An expression on a column that survives the re-read shows that edits are kept.
    model->setExpression(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("total * 100"));
    DiscoveredDatabase source = shopSchema();
    source.tables[0].columns.push_back(column("shipped_at", "datetime"));
    source.tables[0].columns.erase(source.tables[0].columns.begin() + 1);  // customer_id is gone
    source.tables[0].rowEstimate = 4321;
    fake.setSchema("c-src", "shop", source);
    DiscoveredDatabase target = warehouseSchema();
    // The target spells the new column in capitals. It is still paired with shipped_at, and the
    // target's spelling is the one stored.
    target.tables[0].columns.push_back(column("SHIPPED_AT", "timestamp"));
    fake.setSchema("c-tgt", "warehouse", target);
    // An old text is planted so that the empty error at the end shows that a successful re-read
    // clears it.
    model->setLastError(QStringLiteral("old"));
    const int checks = fake.count("POST /v1/mappings/check");

    await([&](auto done) { model->rediscover(QStringLiteral("orders"), done); });
    // The removed customer_id drops out, the remaining columns keep their order and the new one
    // comes last, already included.
    EXPECT_THAT(columnNames("orders"), ElementsAre("id->id", "total->total", "shipped_at->SHIPPED_AT"));
    EXPECT_EQ(columnNamed("orders", "total").expression, "total * 100");
    EXPECT_TRUE(columnNamed("orders", "shipped_at").included);
    EXPECT_EQ(pairNamed("orders").rowEstimate, 4321);
    // The model now holds the fresh target schema as well: three columns before and the added one
    // make four.
    EXPECT_EQ(model->targetSchema()->tables[0].columns.size(), 4u);
    EXPECT_EQ(fake.count("POST /v1/mappings/check"), checks + 1);
    EXPECT_EQ(error(), "<none>");
    EXPECT_FALSE(model->busy());
}

TEST_F(Rereads, BothSchemasAreReadAtOnce)
{
    // Each read waits until the other has arrived: read one after the other, they would never finish.
    BothArrive both;
    std::atomic<int> sawBoth{0};
    // The handler refers to two locals of this test, so they must live until both reads are
    // answered, which the await below sees to.
    auto route = [&both, &sawBoth](const ReceivedRequest& r) {
        if (both.arriveAndWait())
            ++sawBoth;
        // Both routes share this handler, so the connection id in the request decides which schema
        // is sent back.
        const bool source = r.target.find("c-src") != std::string::npos;
        return ScriptedReply{FakeEngine::reply(200, (source ? shopSchema() : warehouseSchema()).toJson().dump())};
    };
    fake.script("GET /v1/connections/c-src/schema", route);
    fake.script("GET /v1/connections/c-tgt/schema", route);
    await([&](auto done) { model->resetColumns(QStringLiteral("customers"), done); });
    // A read that gave up waiting would still get a normal reply, so the missing error alone would
    // not prove the overlap; this count does.
    EXPECT_EQ(sawBoth.load(), 2);
    EXPECT_EQ(error(), "<none>");
}

TEST_F(Rereads, TheSourceFailureWinsWhenBothFail)
{
    fake.script("GET /v1/connections/c-src/schema", [](const ReceivedRequest&) {
        // The delay makes the target's failure arrive first. The source's text still wins, so the
        // choice follows the side and not the order of arrival.
        return ScriptedReply{FakeEngine::reply(500, apiError("The source refused the read.")), AfterReply::Close, true,
                             std::chrono::milliseconds(200)};
    });
    fake.fail("GET /v1/connections/c-tgt/schema", 500, "The target refused the read.");
    // This is a copy, so comparing it afterwards shows a change anywhere in the pairs.
    const auto before = model->mapping().pairs;
    await([&](auto done) { model->rediscover(QStringLiteral("orders"), done); });
    EXPECT_EQ(error(), "The source refused the read.");
    EXPECT_EQ(model->mapping().pairs, before);
    EXPECT_TRUE(model->targetSchema()) << "the schema shown stays";
    EXPECT_FALSE(model->busy());

    // With the source answering again, the target's failure is no longer covered and becomes the
    // text shown.
    fake.unscript("GET /v1/connections/c-src/schema");
    await([&](auto done) { model->rediscover(QStringLiteral("orders"), done); });
    EXPECT_EQ(error(), "The target refused the read.");
}

TEST_F(Rereads, ATableGoneFromTheSourceIsNamedAndTheFreshTargetIsShown)
{
    DiscoveredDatabase source = shopSchema();
    // The first table is orders, the one re-read below.
    source.tables.erase(source.tables.begin());
    fake.setSchema("c-src", "shop", source);
    DiscoveredDatabase target = warehouseSchema();
    target.tables.pop_back();
    fake.setSchema("c-tgt", "warehouse", target);
    const auto before = model->mapping().pairs;

    await([&](auto done) { model->rediscover(QStringLiteral("orders"), done); });
    EXPECT_EQ(error(), "orders is no longer on the source.");
    // One of the three target tables was taken away, and the model shows the two that are left:
    // the fresh target is kept even though the pair could not be updated.
    EXPECT_EQ(model->targetSchema()->tables.size(), 2u);
    EXPECT_EQ(model->mapping().pairs, before);
    EXPECT_FALSE(model->busy());
}

TEST_F(Rereads, ResetColumnsClearsATargetSchemaErrorAndRediscoverDoesNot)
{
    fake.fail("GET /v1/connections/c-tgt/schema", 500, "Denied.");
    await([&](auto done) { model->discover(done); });
    ASSERT_EQ(model->targetSchemaError(), "Denied.");
    fake.unscript("GET /v1/connections/c-tgt/schema");

    // The cast is the edit that tells the two calls apart: rediscover keeps it and resetColumns
    // drops it.
    model->setCast(QStringLiteral("customers"), QStringLiteral("name"), QStringLiteral("text"));
    await([&](auto done) { model->rediscover(QStringLiteral("customers"), done); });
    // The target was read successfully this time, yet rediscover leaves the earlier schema error
    // standing. Only the reset below removes it.
    EXPECT_EQ(model->targetSchemaError(), "Denied.");
    EXPECT_EQ(columnNamed("customers", "name").cast, "text");

    await([&](auto done) { model->resetColumns(QStringLiteral("customers"), done); });
    EXPECT_EQ(model->targetSchemaError(), std::nullopt);
    EXPECT_EQ(columnNamed("customers", "name").cast, "") << "a reset discards the edits";
    EXPECT_THAT(columnNames("customers"), ElementsAre("id->ID", "name->Name"));
}

TEST_F(Rereads, AResultNeverLandsInAnotherTablesPair)
{
    // While the reads run, a new proposal puts another table at the re-read pair's position.
    fake.script("GET /v1/connections/c-src/schema", [](const ReceivedRequest&) {
        // Holding back the source for 300 ms keeps the re-read open long enough for the new
        // proposal to be shown first.
        return ScriptedReply{FakeEngine::reply(200, shopSchema().toJson().dump()), AfterReply::Close, true,
                             std::chrono::milliseconds(300)};
    });
    Mapping reordered = proposedMapping();
    // After the swap customers stands where orders was. A result written back by a remembered
    // position would overwrite the wrong pair.
    std::swap(reordered.pairs[0], reordered.pairs[1]);
    // A single column makes the new orders pair easy to tell from a re-read one, which would have
    // three.
    reordered.pairs[1].columns = {columnPair("id", "id")};
    fake.setProposal(reordered);

    bool done = false;
    model->rediscover(QStringLiteral("orders"), [&] { done = true; });
    model->discover();
    // Two operations overlap here, so the test waits for the callback of the re-read as well as
    // for the model to become idle.
    ASSERT_TRUE(waitUntil([&] { return done && !model->busy(); }));
    EXPECT_THAT(columnNames("customers"), ElementsAre("id->ID", "name->Name"));
    // The late result is not moved along to the new place of orders either; the pair stays as the
    // newer proposal has it.
    EXPECT_THAT(columnNames("orders"), ElementsAre("id->id"));
}

TEST_F(Rereads, NothingHappensWithoutAllEndsOrAPair)
{
    const auto before = fake.engine.requests().size();
    // All ends are set here, but the table name is matched with regard to case, so no pair is
    // found and nothing is read. The callback runs all the same.
    await([&](auto done) { model->rediscover(QStringLiteral("ORDERS"), done); });
    // Now the pair exists and one end is missing, which stops the call too. Clearing the database
    // sends nothing itself, so the total stays equal.
    model->setSourceDatabase(std::nullopt);
    await([&](auto done) { model->resetColumns(QStringLiteral("orders"), done); });
    EXPECT_EQ(fake.engine.requests().size(), before);
    EXPECT_FALSE(model->busy());
}

} // namespace
} // namespace pindrel::test
