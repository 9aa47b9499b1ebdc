/*
 * Checks previewing and checking a mapping against the fake engine. Both calls send the same four
 * endpoint keys, and checking adds the mapping itself. Their replies are built from shared
 * fixtures, which single tests then damage to see which gaps are tolerated and which fail. Missing
 * notes are harmless, but a missing summary or an unknown severity rejects the whole reply.
 */
#include "client/mapping/MappingRoutes.h"
#include "tests/records/mapping/MappingFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Returned by value, so a test can erase or overwrite keys without affecting the others.
json::Json previewReply()
{
    return json::Json{{"mapping", mappingJson()},
                      {"summary", summaryJson()},
                      {"engine_notes", json::Json::array({typeFindingJson()})}};
}

// Held as plain nlohmann::json, the type lastBody() returns, so the comparison ignores key order.
const nlohmann::json kEndpoints = {{"source_connection_id", "c-src"},
                                   {"source_database", "shop"},
                                   {"target_connection_id", "c-tgt"},
                                   {"target_database", "shop_copy"}};

class MappingRoutes : public RouteTest {};

} // namespace

TEST_F(MappingRoutes, PreviewPostsTheFourEndpoints)
{
    reply(200, previewReply());
    const MappingPreview p = previewMapping(client, "c-src", "shop", "c-tgt", "shop_copy");
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/mappings/preview");
    EXPECT_EQ(lastBody(), kEndpoints);
    ASSERT_EQ(p.mapping.pairs.size(), 2u);
    EXPECT_EQ(p.summary, decoded<MappingSummary>(summaryJson()));
    ASSERT_EQ(p.engineNotes.size(), 1u);
    EXPECT_EQ(p.engineNotes[0].summary, "bigint unsigned becomes bigint");
}

TEST_F(MappingRoutes, CheckNestsTheMappingAsAnObject)
{
    reply(200, previewReply());
    // Decoded from the fixture that the sent body is later compared with, so a field lost in
    // decoding or writing shows up as a difference.
    const Mapping mapping = decoded<Mapping>(mappingJson());
    checkMapping(client, mapping, "c-src", "shop", "c-tgt", "shop_copy");
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/mappings/check");
    nlohmann::json expected = kEndpoints;
    // Dumped and parsed again to get the same JSON type as the rest of the expected body.
    expected["mapping"] = nlohmann::json::parse(mappingJson().dump());
    EXPECT_EQ(lastBody(), expected);
    // Guards against the mapping being sent as a string holding JSON text.
    EXPECT_TRUE(lastBody()["mapping"].is_object());
    // The unpaired pair had no warnings and travels without the key.
    EXPECT_FALSE(lastBody()["mapping"]["pairs"][1].contains("warnings"));
}

TEST_F(MappingRoutes, MissingOrNullNotesGiveAnEmptyList)
{
    // The discarded value is only a marker for "remove the key"; the second case stores a real
    // null. Both must read as no notes.
    for (const json::Json& notes : {json::Json(json::Json::value_t::discarded), json::Json(nullptr)}) {
        json::Json body = previewReply();
        if (notes.is_discarded())
            body.erase("engine_notes");
        else
            body["engine_notes"] = notes;
        reply(200, body);
        EXPECT_TRUE(previewMapping(client, "a", "b", "c", "d").engineNotes.empty());
    }
}

TEST_F(MappingRoutes, ARepliesWithoutSummaryOrABadSeverityFail)
{
    json::Json noSummary = previewReply();
    noSummary.erase("summary");
    json::Json badSeverity = previewReply();
    // Only one warning deep inside the first pair is changed, which shows that a single bad entry
    // fails the whole decode.
    badSeverity["mapping"]["pairs"][0]["warnings"][1]["severity"] = "warning";
    for (const json::Json& body : {noSummary, badSeverity}) {
        reply(200, body);
        try {
            previewMapping(client, "a", "b", "c", "d");
            // ADD_FAILURE lets the loop go on to the second body, where FAIL would leave the test.
            ADD_FAILURE() << "decoded " << body.dump();
        } catch (const DaemonException& e) {
            EXPECT_TRUE(e.error().as<DaemonError::Decoding>()) << e.what();
        }
    }
}

TEST_F(MappingRoutes, RejectionsCarryTheEnginesError)
{
    replyRaw(422, R"({"code":"bad_mapping","message":"no such table","recoverable":false})");
    try {
        // A default Mapping is enough, because the scripted 422 does not depend on what is sent.
        checkMapping(client, Mapping{}, "a", "b", "c", "d");
        FAIL();
    } catch (const DaemonException& e) {
        const auto* rejected = e.error().as<DaemonError::Rejected>();
        ASSERT_TRUE(rejected);
        EXPECT_EQ(rejected->error.code, "bad_mapping");
    }
}
