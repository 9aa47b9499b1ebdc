/*
 * Checks that the overview call asks for one project's dashboard and decodes the reply. The
 * project name is escaped, so the slash in "team a/b" becomes %2F.
 */
#include "client/overview/OverviewRoutes.h"
#include "tests/records/overview/OverviewFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

TEST(OverviewRoute, GetsTheProjectsDashboard)
{
    test::FakeEngine engine;
    const DaemonClient client(engine.path(), 5s);
    engine.replyJson(200, snapshotJson().dump());
    EXPECT_EQ(overview(client, "team a/b").planHealth.score, 72);
    const auto r = engine.lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/v1/overview?project=team%20a%2Fb");
    EXPECT_TRUE(r.body.empty());

    nlohmann::json broken = snapshotJson();
    // One missing key fails the whole call; no partly filled dashboard comes back.
    broken.erase("health");
    engine.replyJson(200, broken.dump());
    try {
        overview(client, "p");
        FAIL() << "decoded";
    } catch (const DaemonException& e) {
        EXPECT_TRUE(e.error().as<DaemonError::Decoding>());
    }
}
