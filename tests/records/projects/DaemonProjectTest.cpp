/*
 * Checks the DaemonProject record: decoding, exact failure texts, key order when written, the
 * archived and empty flags, and equality with hashing. The tests share one JSON text, either
 * decoded as it stands or parsed into a tree that a test edits and dumps again. Failure texts are
 * matched whole, path included.
 */
#include "records/projects/DaemonProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unordered_set>

using namespace pindrel;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// The dates stand before the counts here, while the record writes them last, so the writing test
// cannot pass by echoing the input order. The extra key is unknown to the record: it must not stop
// decoding and is not written back.
const char* kProject = R"({"id":"p-1","name":"Billing","status":"active","created_at":"2026-03-01T09:00:00Z",)"
                       R"("last_opened_at":"2026-12-12T22:04:15.250Z","connections":3,"plans":2,"runs":41,"extra":[]})";

json::Json project() { return json::Json::parse(kProject); }

} // namespace

TEST(DaemonProject, DecodesAProject)
{
    const auto p = json::decode<DaemonProject>(kProject);
    EXPECT_EQ(p.id, "p-1");
    EXPECT_EQ(p.name, "Billing");
    EXPECT_EQ(p.status, "active");
    EXPECT_EQ(p.createdAt, parseTimestamp("2026-03-01T09:00:00Z"));
    EXPECT_EQ(p.lastOpenedAt, parseTimestamp("2026-12-12T22:04:15.250Z"));
    EXPECT_EQ(p.connections, 3);
    EXPECT_EQ(p.plans, 2);
    EXPECT_EQ(p.runs, 41);
}

TEST(DaemonProject, LastOpenedMissingOrNullIsAbsent)
{
    json::Json missing = project();
    missing.erase("last_opened_at");
    json::Json null = project();
    null["last_opened_at"] = nullptr;
    EXPECT_FALSE(json::decode<DaemonProject>(missing.dump()).lastOpenedAt);
    EXPECT_FALSE(json::decode<DaemonProject>(null.dump()).lastOpenedAt);
}

TEST(DaemonProject, Failures)
{
    struct Case {
        // Edits are functions because a row may erase a key, replace a value or touch two keys at
        // once.
        std::function<void(json::Json&)> change;
        std::string text;
    };
    const Case cases[] = {
        {[](json::Json& j) { j.erase("runs"); }, R"(the required key "runs" is missing)"},
        {[](json::Json& j) { j["name"] = nullptr; }, R"(the required key "name" is null)"},
        {[](json::Json& j) { j["plans"] = "2"; }, "plans: expected an integer, found a string"},
        {[](json::Json& j) { j["connections"] = 1.5; }, "connections: expected a whole number, found 1.5"},
        {[](json::Json& j) { j["created_at"] = "2026-03-01 09:00:00"; },
         "created_at: not an RFC 3339 timestamp: 2026-03-01 09:00:00"},
        {[](json::Json& j) { j["last_opened_at"] = 5; }, "last_opened_at: expected a string, found a number"},
        // The counts are read before the dates.
        {[](json::Json& j) { j.erase("created_at"); j.erase("runs"); }, R"(the required key "runs" is missing)"},
    };
    for (const auto& c : cases) {
        json::Json body = project();
        c.change(body);
        EXPECT_THAT([&] { json::decode<DaemonProject>(body.dump()); },
                    ThrowsMessage<json::DecodeError>(StrEq(c.text)))
            << body.dump();
    }
    // The index in the message counts from zero, so [1] is the second project. That project lacks
    // everything but its id, and the name is reported because it is the next key to be read.
    EXPECT_THAT([&] { json::decode<std::vector<DaemonProject>>(std::string("[") + kProject + R"(,{"id":"p-2"}])"); },
                ThrowsMessage<json::DecodeError>(StrEq(R"([1]: the required key "name" is missing)")));
}

TEST(DaemonProject, WritesItsKeysInOrder)
{
    const auto p = json::decode<DaemonProject>(kProject);
    EXPECT_EQ(p.toJson().dump(), R"({"id":"p-1","name":"Billing","status":"active","connections":3,"plans":2,)"
                                 R"("runs":41,"created_at":"2026-03-01T09:00:00Z",)"
                                 R"("last_opened_at":"2026-12-12T22:04:15.250Z"})");
    // Decoding the record's own output must give an equal record, which also covers the fraction
    // in last_opened_at.
    EXPECT_EQ(json::decode<DaemonProject>(p.toJson().dump()), p);

    DaemonProject never = p;
    never.lastOpenedAt.reset();
    // An absent time leaves the key out; a null would decode the same but change the written text.
    EXPECT_FALSE(never.toJson().contains("last_opened_at"));
    EXPECT_EQ(json::decode<DaemonProject>(never.toJson().dump()), never);
}

TEST(DaemonProject, ArchivedAndEmpty)
{
    DaemonProject p;
    // The match is exact and case-sensitive, so "Archived" is not archived, and neither is an
    // empty status.
    for (const auto& [status, archived] :
         std::vector<std::pair<std::string, bool>>{{"archived", true}, {"Archived", false}, {"active", false}, {"", false}}) {
        p.status = status;
        EXPECT_EQ(p.isArchived(), archived) << status;
    }
    struct Counts {
        std::int64_t connections, plans, runs;
        bool empty;
    };
    // Emptiness depends on connections and plans alone: 0/0 with 12 runs is still empty, while a
    // single plan is enough to make it false.
    for (const auto& c : {Counts{0, 0, 12, true}, Counts{1, 0, 0, false}, Counts{0, 1, 0, false}, Counts{0, 0, 0, true}}) {
        p.connections = c.connections;
        p.plans = c.plans;
        p.runs = c.runs;
        EXPECT_EQ(p.isEmpty(), c.empty) << c.connections << "/" << c.plans << "/" << c.runs;
    }
}

TEST(DaemonProject, EqualityAndHashCoverEveryField)
{
    const auto p = json::decode<DaemonProject>(kProject);
    DaemonProject other = p;
    EXPECT_EQ(other, p);
    EXPECT_EQ(std::hash<DaemonProject>{}(other), std::hash<DaemonProject>{}(p));
    other.runs += 1;
    EXPECT_NE(other, p);
    // Restores the copy so that the next inequality comes from the cleared time and not from the
    // changed run count.
    other = p;
    other.lastOpenedAt.reset();
    EXPECT_NE(other, p);
    // The second p is a duplicate and must be dropped, leaving two elements; this needs the hash
    // and equality to agree.
    std::unordered_set<DaemonProject> set{p, other, p};
    EXPECT_EQ(set.size(), 2u);
}
