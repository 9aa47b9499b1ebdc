/*
 * Checks what the export calls put on the wire and how settings replies are decoded. Each test
 * owns a fake engine and a client on its path, sets the reply before the call, then reads the
 * request back with lastRequest(). Exporting posts to one comparison, while settings are read with
 * GET and changed with PUT on the same route. Both settings calls decode the same reply shape, so
 * they share one fixture.
 */
#include "client/exports/ExportRoutes.h"

#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

using namespace pindrel;
using test::FakeEngine;

namespace {

// The three paths all differ, so a decoder that mixed up root, default and suggested would be
// noticed.
const std::string kExportSettings = R"({"root":"/r","default":"/d","chosen":true,"suggested":"/r/s"})";

} // namespace

TEST(ExportRoutes, ExportComparisonSendsAllThreeKeys)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    engine.replyJson(200, R"({"files":["/x/report.html"],"format":"html"})");
    const auto result = exportComparison(client, "cmp-7", "Billing team", "/home/u/Out", ExportFormat::html, false);
    EXPECT_EQ(result.files, std::vector<std::string>{"/x/report.html"});
    const auto request = engine.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/comparisons/cmp-7/export?project=Billing%20team");
    EXPECT_EQ(json::Json::parse(request.body), json::Json::parse(R"({"directory":"/home/u/Out","format":"html","rows":false})"));

    // An empty directory still travels as "" instead of being dropped, and the slash in "a/b" is
    // encoded so the id stays one path segment. The reply set above is served again.
    exportComparison(client, "a/b", "p-1", "", ExportFormat::tsv, true);
    EXPECT_EQ(engine.lastRequest().target, "/v1/comparisons/a%2Fb/export?project=p%2D1");
    EXPECT_EQ(json::Json::parse(engine.lastRequest().body), json::Json::parse(R"({"directory":"","format":"tsv","rows":true})"));
}

TEST(ExportRoutes, SettingsQuery)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    engine.replyJson(200, kExportSettings);
    struct Case {
        std::optional<std::string> comparison;
        std::string target;
    };
    // Absent and empty are different requests: nullopt leaves the parameter out, while "" sends
    // "comparison=" with nothing after it. In the last case "&" and "=" are encoded, so "x" cannot
    // become a parameter of its own.
    const Case cases[] = {
        {std::nullopt, "/v1/exports/settings?project=p1"},
        {"", "/v1/exports/settings?project=p1&comparison="},
        {"cmp 7&x=1", "/v1/exports/settings?project=p1&comparison=cmp%207%26x%3D1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exportSettings(client, "p1", c.comparison).suggested, "/r/s");
        EXPECT_EQ(engine.lastRequest().method, "GET");
        EXPECT_EQ(engine.lastRequest().target, c.target);
        EXPECT_EQ(engine.lastRequest().body, "");
    }
}

TEST(ExportRoutes, SetExportRootAlwaysSendsRoot)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    engine.replyJson(200, kExportSettings);
    // An empty root must arrive as {"root":""}; leaving the key out would be a different request.
    for (const std::string root : {"", "/home/u/Exports"}) {
        EXPECT_EQ(setExportRoot(client, "p1", root).root, "/r");
        EXPECT_EQ(engine.lastRequest().method, "PUT");
        EXPECT_EQ(engine.lastRequest().target, "/v1/exports/settings?project=p1");
        EXPECT_EQ(json::Json::parse(engine.lastRequest().body), json::Json({{"root", root}}));
    }
}

TEST(ExportRoutes, IncompleteSettingsFailAsDecoding)
{
    FakeEngine engine;
    // Both "default" and "suggested" are absent here, and the detail names "default".
    engine.replyJson(200, R"({"root":"/r","chosen":true})");
    try {
        exportSettings(DaemonClient(engine.path()), "p1");
        ADD_FAILURE() << "decoded";
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
        EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, R"(the required key "default" is missing)");
    }
}
