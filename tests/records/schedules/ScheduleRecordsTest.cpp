/*
 * Covers the schedule records in both directions: JSON text is decoded into schedules, sweep
 * reports and the next schedule, and toJson must write the same keys back. One full fixture feeds
 * most tests, which remove or alter a key and then look at the decoded value or at the failure
 * text. Together they fix which keys are required, that an unset optional is left out when
 * written, and that unknown words in open text fields are kept.
 */
#include "records/schedules/Schedule.h"

#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace pindrel;

namespace {

Timestamp scheduleTime(const char* text) { return parseTimestamp(text).value(); }

// The values agree with each other: minute 150 is 2 x 60 + 30, the 02:30 of the sentence, and
// Berlin is two hours ahead of UTC in May, so next_due_at is 00:30Z. The "unlisted" key shows that
// unknown keys don't fail decoding.
nlohmann::json scheduleJson()
{
    return nlohmann::json::parse(R"({
        "id": "sch-1", "plan_id": "p-orders", "name": "Nightly check", "action": "compare", "enabled": true,
        "cadence": "weekly", "interval_seconds": 3600, "minute": 150, "weekdays": 62, "month_day": 1,
        "timezone": "Europe/Berlin", "cadence_sentence": "Weekdays at 02:30", "on_missed": "once",
        "auto_apply": true, "max_planned_rows": 2500, "next_due_at": "2024-05-02T00:30:00Z",
        "last_fired_at": "2024-05-01T00:30:00Z", "last_run_id": "run-9", "last_skipped_at": "2024-04-28T00:30:00Z",
        "last_skipped_reason": "a comparison of this plan was already running",
        "active_runs": [{"run_id": "run-9", "kind": "compare"}],
        "unlisted": 1
    })");
}

// Goes through text, so parsing is covered as well as field reading; the default argument gives
// the unchanged fixture.
DaemonSchedule schedule(const nlohmann::json& j = scheduleJson())
{
    return DaemonClient::decodeBody<DaemonSchedule>(j.dump());
}

// Shared by the reading and the writing test: these keys may be missing on input and are then left
// out on output. A key that becomes required has to leave this list, or both tests fail.
const char* kOptionalScheduleKeys[] = {"interval_seconds", "minute",          "weekdays",
                                       "month_day",        "last_fired_at",   "last_run_id",
                                       "last_skipped_at",  "last_skipped_reason", "active_runs"};

} // namespace

TEST(DaemonSchedule, DecodesEveryField)
{
    const DaemonSchedule s = schedule();
    EXPECT_EQ(s.id, "sch-1");
    EXPECT_EQ(s.weekdays, 62);
    EXPECT_EQ(s.timezone, "Europe/Berlin");
    EXPECT_EQ(s.cadenceSentence, "Weekdays at 02:30");
    EXPECT_EQ(s.maxPlannedRows, 2500);
    EXPECT_EQ(s.nextDueAt, scheduleTime("2024-05-02T00:30:00Z"));
    EXPECT_EQ(s.lastSkippedReason, "a comparison of this plan was already running");
    ASSERT_TRUE(s.activeRuns);
    EXPECT_EQ(*s.activeRuns, (std::vector<ScheduleActiveRun>{{"run-9", "compare"}}));
}

TEST(DaemonSchedule, OptionalAndRequiredKeys)
{
    nlohmann::json bare = scheduleJson();
    for (const char* key : kOptionalScheduleKeys)
        bare.erase(key);
    const DaemonSchedule s = schedule(bare);
    EXPECT_FALSE(s.minute);
    EXPECT_FALSE(s.activeRuns);

    for (const char* key : {"max_planned_rows", "timezone", "cadence_sentence", "next_due_at", "on_missed",
                            "auto_apply", "enabled"}) {
        nlohmann::json one = scheduleJson();
        one.erase(key);
        // The good record comes first and the broken one second, so one bad entry must fail the
        // whole list. Neither is a pair that starts with a string, so the braces build a JSON
        // array.
        const nlohmann::json reply = {{"schedules", {scheduleJson(), one}}};
        const std::string text =
            test::decodingDetail([&] { DaemonClient::decodeList<DaemonSchedule>(reply.dump(), "schedules"); });
        EXPECT_NE(text.find(key), std::string::npos) << key << ": " << text;
    }
    nlohmann::json badTime = scheduleJson();
    // The value has no zone offset, which RFC 3339 requires.
    badTime["next_due_at"] = "2024-05-02 00:30:00";
    EXPECT_NE(test::decodingDetail([&] { schedule(badTime); }).find("not an RFC 3339 timestamp: 2024-05-02 00:30:00"),
              std::string::npos);
    nlohmann::json textForInteger = scheduleJson();
    textForInteger["minute"] = "150";
    // decodingDetail yields "decoded" when nothing was thrown, so this asks for a failure without
    // fixing its wording.
    EXPECT_NE(test::decodingDetail([&] { schedule(textForInteger); }), "decoded");
}

TEST(DaemonSchedule, ActiveRunsAbsentDiffersFromEmpty)
{
    nlohmann::json j = scheduleJson();
    // Null reads like a missing key, while an empty array gives a present, empty list, so the two
    // can be told apart.
    j["active_runs"] = nullptr;
    EXPECT_FALSE(schedule(j).activeRuns);
    j["active_runs"] = nlohmann::json::array();
    ASSERT_TRUE(schedule(j).activeRuns);
    EXPECT_TRUE(schedule(j).activeRuns->empty());
    j["active_runs"] = nlohmann::json::parse(R"([{"run_id": "r1"}])");
    EXPECT_NE(test::decodingDetail([&] { schedule(j); }).find("kind"), std::string::npos);
}

TEST(DaemonSchedule, OpenVocabulariesAndEquality)
{
    nlohmann::json j = scheduleJson();
    // These fields are plain text, so a word such as "fortnightly" decodes unchanged instead of
    // failing the reply.
    j["cadence"] = "fortnightly";
    j["on_missed"] = "all";
    j["action"] = "snapshot";
    const DaemonSchedule odd = schedule(j);
    EXPECT_EQ(odd.cadence, "fortnightly");
    EXPECT_EQ(odd.onMissed, "all");

    EXPECT_EQ(schedule(), schedule());
    nlohmann::json other = scheduleJson();
    // The change sits inside a nested run, so equality has to reach into active_runs.
    other["active_runs"][0]["kind"] = "repair";
    EXPECT_NE(schedule(), schedule(other));
}

TEST(ScheduleActiveRun, TitleByExactKind)
{
    // Matching is exact: "Compare" with a capital, the empty text and the unlisted "export" get
    // the fallback "Run".
    const std::pair<const char*, const char*> cases[] = {
        {"cdc", "Change capture"}, {"compare", "Comparison"}, {"repair", "Reconciliation"},
        {"snapshot", "Snapshot"},  {"Compare", "Run"},        {"", "Run"},
        {"export", "Run"},
    };
    for (const auto& [kind, title] : cases)
        EXPECT_EQ((ScheduleActiveRun{"r", kind}.title()), title) << kind;
}

TEST(SweepRecords, OutcomesAndReports)
{
    const auto report = DaemonClient::decodeBody<SweepReport>(R"({"trigger": "wake", "due": 2, "fired": 1,
        "outcomes": [
            {"schedule_id": "s1", "name": "Nightly", "run_id": "run-1", "missed": 3,
             "next_due_at": "2024-05-02T00:30:00Z"},
            {"schedule_id": "s2", "name": "Hourly", "skipped": "the plan is busy", "missed": 0}
        ]})");
    EXPECT_EQ(report.trigger, "wake");
    ASSERT_EQ(report.outcomes.size(), 2u);
    EXPECT_EQ(report.outcomes[0].runID, "run-1");
    EXPECT_EQ(report.outcomes[0].missed, 3);
    EXPECT_FALSE(report.outcomes[1].runID);
    EXPECT_FALSE(report.outcomes[1].nextDueAt);
    EXPECT_EQ(report.outcomes[1].skipped, "the plan is busy");

    EXPECT_NE(test::decodingDetail([] {
                  DaemonClient::decodeBody<SweepOutcome>(R"({"schedule_id": "s", "name": "n"})");
              }).find("missed"),
              std::string::npos);
    for (const char* key : {"trigger", "due", "fired", "outcomes"}) {
        nlohmann::json j = {{"trigger", "manual"}, {"due", 0}, {"fired", 0}, {"outcomes", nlohmann::json::array()}};
        // The complete report has to decode first; otherwise a failure after the erase could have
        // another cause.
        EXPECT_EQ(test::decodingDetail([&] { DaemonClient::decodeBody<SweepReport>(j.dump()); }), "decoded");
        j.erase(key);
        EXPECT_NE(test::decodingDetail([&] { DaemonClient::decodeBody<SweepReport>(j.dump()); }), "decoded") << key;
    }
}

TEST(NextSchedule, ScheduleIsOptional)
{
    EXPECT_FALSE(DaemonClient::decodeBody<NextSchedule>(R"({"scheduled": false})").schedule);
    // The flag and the record are read independently: scheduled may be true with a null schedule.
    const auto nullSchedule = DaemonClient::decodeBody<NextSchedule>(R"({"scheduled": true, "schedule": null})");
    EXPECT_TRUE(nullSchedule.scheduled);
    EXPECT_FALSE(nullSchedule.schedule);
    const nlohmann::json full = {{"scheduled", true}, {"schedule", scheduleJson()}};
    EXPECT_EQ(DaemonClient::decodeBody<NextSchedule>(full.dump()).schedule, schedule());
    EXPECT_NE(test::decodingDetail([] { DaemonClient::decodeBody<NextSchedule>("{}"); }), "decoded");
}

TEST(ScheduleRecords, MissingListKeyIsNamed)
{
    EXPECT_EQ(test::decodingDetail([] { DaemonClient::decodeList<DaemonSchedule>("{}", "schedules"); }),
              "the response had no \"schedules\" field");
    EXPECT_TRUE(DaemonClient::decodeList<DaemonSchedule>(R"({"schedules": []})", "schedules").empty());
}

TEST(ScheduleRecords, WriteTheKeysTheyAreReadWith)
{
    nlohmann::json full = scheduleJson();
    // The extra key is not written back, so it has to go before the comparison.
    full.erase("unlisted");
    const json::Json written = schedule().toJson();
    // Parsing into nlohmann::json sorts the keys and so compares content alone; the next two
    // checks pin the written order by its first and last key.
    EXPECT_EQ(nlohmann::json::parse(written.dump()), full);
    EXPECT_EQ(written.begin().key(), "id");
    EXPECT_EQ(std::prev(written.end()).key(), "active_runs");

    nlohmann::json bare = full;
    for (const char* key : kOptionalScheduleKeys)
        bare.erase(key);
    EXPECT_EQ(nlohmann::json::parse(schedule(bare).toJson().dump()), bare);

    // Run id and next due time are unset here, and the written text has no key for them rather
    // than a null.
    const SweepOutcome outcome{"s1", "Nightly", std::nullopt, "busy", 2, std::nullopt};
    EXPECT_EQ(outcome.toJson().dump(), R"({"schedule_id":"s1","name":"Nightly","skipped":"busy","missed":2})");
    const SweepReport report{"manual", 1, 0, {outcome}};
    EXPECT_EQ(report.toJson().dump(),
              R"({"trigger":"manual","due":1,"fired":0,"outcomes":[)" + outcome.toJson().dump() + "]}");
    EXPECT_EQ(NextSchedule{}.toJson().dump(), R"({"scheduled":false})");
    const NextSchedule next{true, schedule()};
    EXPECT_EQ(DaemonClient::decodeBody<NextSchedule>(next.toJson().dump()).schedule, schedule());
}
