/*
 * Checks the records that describe change following: streams, readiness, activity by table, and
 * events. JSON is passed as text through the client's decoding functions, for a single body or for
 * a list under a named key, and the values computed from the decoded fields are then compared with
 * worked numbers. Other tests remove, null or retype keys to tell optional from required ones, and
 * the last writes records out and reads them back. Streams mostly start from one full sample,
 * whose numbers the later expectations rely on.
 */
#include "records/cdc/CDC.h"

#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace pindrel;
using namespace std::chrono_literals;

namespace {

Timestamp cdcTime(const char* text) { return parseTimestamp(text).value(); }

// Holds all the keys a stream writes, optional ones included, plus one unknown key that decoding
// must ignore. The offsets, times and counts are used in later tests, so changing one here means
// working those expectations out again.
nlohmann::json streamJson()
{
    return nlohmann::json::parse(R"({
        "plan_id": "p-orders", "plan_name": "Orders to replica", "state": "running", "live_here": true,
        "binlog_file": "mysql-bin.000042", "binlog_offset": 91877, "allow_deletes": true,
        "disable_fk_checks": false, "consecutive_failures": 0, "current_table": "orders",
        "current_phase": "sweep", "current_scanned": 500, "current_applied": 12,
        "current_since": "2024-05-01T10:00:00Z", "skipped_deletes": 3, "skipped_unmanaged": 7,
        "last_cycle_at": "2024-05-01T09:59:58.250Z", "heartbeat_at": "2024-05-01T10:00:01Z",
        "last_error": "lock wait timeout", "cycles": 812, "rows_applied": 40211, "events_scanned": 99102,
        "inserted": 30000, "updated": 10000, "deleted": 211, "last_cycle_ms": 500, "last_cycle_rows": 100,
        "started_at": "2024-05-01T08:00:00Z", "run_id": "run-cdc-1", "schema_alerts": 1,
        "schema_alert_at": "2024-05-01T09:00:00Z", "schema_statement": "ALTER TABLE orders ADD COLUMN x INT",
        "unlisted": {"ignored": true}
    })");
}

// Goes through text so that the real decoding path is used. The default argument is evaluated at
// each call, so every plain call decodes a new sample.
CDCStream stream(const nlohmann::json& j = streamJson()) { return DaemonClient::decodeBody<CDCStream>(j.dump()); }

// Three checks use this list: decoding with a key missing or null, decoding with all of them gone,
// and writing. An optional key added to the record and the sample belongs here too, or the check
// of a written bare stream no longer covers it.
const char* kOptionalStreamKeys[] = {"current_table", "current_phase", "current_since", "last_cycle_at",
                                     "heartbeat_at",  "last_error",    "started_at",    "run_id",
                                     "schema_alert_at", "schema_statement"};

} // namespace

TEST(CDCStream, DecodesEveryField)
{
    const CDCStream s = stream();
    EXPECT_EQ(s.planID, "p-orders");
    EXPECT_EQ(s.planName, "Orders to replica");
    EXPECT_EQ(s.binlogOffset, 91877);
    EXPECT_TRUE(s.allowDeletes);
    EXPECT_FALSE(s.disableFKChecks);
    EXPECT_EQ(s.currentPhase, "sweep");
    EXPECT_EQ(s.lastCycleAt, cdcTime("2024-05-01T09:59:58.250Z"));
    EXPECT_EQ(s.deleted, 211);
    EXPECT_EQ(s.schemaStatement, "ALTER TABLE orders ADD COLUMN x INT");
    EXPECT_TRUE(s.needsSchemaCheck());
    // Two separate decodings of the same text must compare equal; the tests below lean on this
    // equality.
    EXPECT_EQ(s, stream());
}

TEST(CDCStream, OptionalKeysMayBeMissingOrNull)
{
    for (const char* key : kOptionalStreamKeys) {
        nlohmann::json missing = streamJson();
        missing.erase(key);
        nlohmann::json null = streamJson();
        null[key] = nullptr;
        // The helper gives "decoded" when the call succeeds and the error's text otherwise, so
        // this proves that no error came up.
        EXPECT_EQ(test::decodingDetail([&] { stream(missing); }), "decoded") << key;
        EXPECT_EQ(stream(missing), stream(null)) << key;
    }
    nlohmann::json bare = streamJson();
    for (const char* key : kOptionalStreamKeys)
        bare.erase(key);
    const CDCStream s = stream(bare);
    EXPECT_FALSE(s.currentTable);
    EXPECT_FALSE(s.runID);
    EXPECT_FALSE(s.startedAt);
}

TEST(CDCStream, RequiredKeysFailTheWholeList)
{
    for (const char* key : {"plan_id", "state", "live_here", "binlog_file", "binlog_offset", "cycles",
                            "schema_alerts", "last_cycle_ms", "current_scanned"}) {
        nlohmann::json one = streamJson();
        one.erase(key);
        // A good stream stands before the bad one: the list must fail as a whole, not come back
        // one shorter, and the error must name the missing key.
        const nlohmann::json reply = {{"streams", {streamJson(), one}}};
        const std::string text = test::decodingDetail([&] { DaemonClient::decodeList<CDCStream>(reply.dump(), "streams"); });
        EXPECT_NE(text.find(key), std::string::npos) << key << ": " << text;
    }
    nlohmann::json wrongType = streamJson();
    // A number is not taken for a Boolean, even 1.
    wrongType["live_here"] = 1;
    EXPECT_NE(test::decodingDetail([&] { stream(wrongType); }), "decoded");
}

TEST(CDCStream, StateAndLiveHereGiveTheShownState)
{
    struct Case {
        const char* state;
        bool liveHere;
        std::int64_t failures;
        bool following, stranded, retrying;
    };
    // A running stream is following when it is live here and stranded when it is not. Retrying
    // needs a following stream with at least one failure, so neither the stranded one with 2 nor
    // the one in error with 3 qualifies. The state is compared with its case, so "Running" matches
    // nothing.
    const Case cases[] = {
        {"running", true, 0, true, false, false},
        {"running", true, 1, true, false, true},
        {"running", false, 2, false, true, false},
        {"error", true, 3, false, false, false},
        {"stopped", true, 0, false, false, false},
        {"Running", true, 1, false, false, false},
    };
    for (const auto& c : cases) {
        nlohmann::json j = streamJson();
        j["state"] = c.state;
        j["live_here"] = c.liveHere;
        j["consecutive_failures"] = c.failures;
        const CDCStream s = stream(j);
        EXPECT_EQ(s.isFollowing(), c.following) << c.state << c.liveHere;
        EXPECT_EQ(s.isStranded(), c.stranded) << c.state << c.liveHere;
        EXPECT_EQ(s.isRetrying(), c.retrying) << c.state << c.liveHere;
    }
}

TEST(CDCStream, ElapsedRunsWhileRunningAndIsNotClamped)
{
    CDCStream s = stream();
    const Timestamp start = cdcTime("2024-05-01T08:00:00Z");
    EXPECT_DOUBLE_EQ(*s.elapsed(start + 90s), 90.0);
    // A clock reading before the start gives a negative time instead of zero: five seconds early
    // is -5.
    EXPECT_DOUBLE_EQ(*s.elapsed(start - 5s), -5.0);
    s.liveHere = false; // stranded still counts
    EXPECT_DOUBLE_EQ(*s.elapsed(start + 1s), 1.0);
    // There is no value unless the state is running and a start time is known; the two are tested
    // one at a time.
    s.state = "stopped";
    EXPECT_FALSE(s.elapsed(start + 1s));
    s.state = "running";
    s.startedAt.reset();
    EXPECT_FALSE(s.elapsed(start + 1s));
}

TEST(CDCStream, SweepRateNeedsMoreThanHalfASecond)
{
    CDCStream s = stream(); // 500 scanned since 10:00:00
    const Timestamp since = cdcTime("2024-05-01T10:00:00Z");
    // The rate is the scanned count over the seconds since the sweep began, 500 / 2 = 250. Exactly
    // 500 ms is still too short and 501 ms is enough, which keeps a tiny divisor from giving a
    // wild rate.
    EXPECT_FALSE(s.sweepRate(since + 400ms));
    EXPECT_FALSE(s.sweepRate(since + 500ms));
    EXPECT_DOUBLE_EQ(*s.sweepRate(since + 2s), 250.0);
    EXPECT_TRUE(s.sweepRate(since + 501ms));
    // Nothing scanned gives no rate, not a rate of zero, and so does an unknown start of the
    // sweep.
    s.currentScanned = 0;
    EXPECT_FALSE(s.sweepRate(since + 2s));
    s.currentScanned = 500;
    s.currentSince.reset();
    EXPECT_FALSE(s.sweepRate(since + 2s));
}

TEST(CDCStream, PositionActivityAndLastCycleRate)
{
    CDCStream s = stream();
    s.binlogFile = "mysql-bin.000001";
    s.binlogOffset = 4;
    EXPECT_EQ(s.position(), "mysql-bin.000001:4");
    EXPECT_TRUE(s.hasPosition());
    // The file name alone decides: the offset is still 4, yet the position becomes a dash.
    s.binlogFile.clear();
    EXPECT_EQ(s.position(), "\u2014");
    EXPECT_FALSE(s.hasPosition());

    EXPECT_EQ(s.activity(), "orders");
    // An empty table name counts as no activity, just as an absent one does.
    s.currentTable = "";
    EXPECT_FALSE(s.activity());
    s.currentTable.reset();
    EXPECT_FALSE(s.activity());

    EXPECT_DOUBLE_EQ(*s.lastCycleRate(), 200.0); // 100 rows in 500 ms
    // Zero milliseconds would mean dividing by zero, so there is no rate; a cycle without rows has
    // none either.
    s.lastCycleMs = 0;
    EXPECT_FALSE(s.lastCycleRate());
    s.lastCycleMs = 500;
    s.lastCycleRows = 0;
    EXPECT_FALSE(s.lastCycleRate());
    s.schemaAlerts = 0;
    EXPECT_FALSE(s.needsSchemaCheck());
}

TEST(CDCReadiness, DecodesAndComputesBytesBehind)
{
    // Both positions lie in the same file, so the bytes behind are 350 - 100 = 250.
    const auto base = nlohmann::json::parse(R"({
        "followable": true, "can_read_log": true, "log_problems": [], "binlog_format": "ROW",
        "current_file": "bin.000007", "current_offset": 350, "start_file": "bin.000007", "start_offset": 100,
        "has_snapshot": true
    })");
    const auto decode = [](const nlohmann::json& j) { return DaemonClient::decodeBody<CDCReadiness>(j.dump()); };
    const CDCReadiness r = decode(base);
    EXPECT_TRUE(r.followable);
    EXPECT_FALSE(r.problem);
    EXPECT_TRUE(r.logProblems.empty());
    EXPECT_EQ(r.bytesBehind(), 250);

    struct Case {
        const char* name;
        nlohmann::json patch;
    };
    // Each patch breaks one condition for a difference in bytes. Offsets in different files cannot
    // be subtracted, and a current offset of 50 against a start of 100 gives 0, not -50.
    const Case zeroCases[] = {
        {"no snapshot", {{"has_snapshot", false}}},
        {"no current file", {{"current_file", nullptr}}},
        {"no start file", {{"start_file", nullptr}}},
        {"different files", {{"start_file", "bin.000006"}}},
        {"current before start", {{"current_offset", 50}}},
    };
    for (const auto& c : zeroCases) {
        nlohmann::json j = base;
        // In a merge patch a null removes the key, so the two null cases decode a reply that lacks
        // the file name altogether.
        j.merge_patch(c.patch);
        EXPECT_EQ(decode(j).bytesBehind(), 0) << c.name;
    }

    nlohmann::json blocked = base;
    // The patch adds the two optional texts and replaces the list of problems as a whole, since
    // merge patches do not merge arrays.
    blocked.merge_patch(R"({"followable": false, "problem": "Row-based logging is off",
        "remedy": "Set binlog_format to ROW", "log_problems": ["binlog_format is STATEMENT", "log_bin is OFF"]})"_json);
    const CDCReadiness b = decode(blocked);
    EXPECT_EQ(b.remedy, "Set binlog_format to ROW");
    EXPECT_EQ(b.logProblems, (std::vector<std::string>{"binlog_format is STATEMENT", "log_bin is OFF"}));

    // These must be present even when their value is empty, zero or false: an empty list of
    // problems is valid, a missing one is an error.
    for (const char* key : {"log_problems", "current_offset", "has_snapshot", "can_read_log"}) {
        nlohmann::json j = base;
        j.erase(key);
        EXPECT_NE(test::decodingDetail([&] { decode(j); }), "decoded") << key;
    }
}

TEST(CDCTableActivity, DecodesTotalsAndFetchShare)
{
    const std::string reply = R"({"tables": [
        {"table": "orders", "inserts": 5, "updates": 3, "deletes": 2, "ranges_checked": 8, "ranges_differed": 2,
         "rows_compared": 16000, "last_activity_at": "2024-05-01T10:00:00Z"},
        {"table": "customers", "inserts": 0, "updates": 0, "deletes": 0, "ranges_checked": 0,
         "ranges_differed": 0, "rows_compared": 0, "last_activity_at": null}
    ]})";
    const auto tables = DaemonClient::decodeList<CDCTableActivity>(reply, "tables");
    ASSERT_EQ(tables.size(), 2u);
    // The total adds inserts, updates and deletes, 5 + 3 + 2 = 10. The fetch share is the ranges
    // that differed over those checked, 2 / 8 = 0.25.
    EXPECT_EQ(tables[0].total(), 10);
    EXPECT_DOUBLE_EQ(*tables[0].fetchShare(), 0.25);
    // No ranges were checked, so there is no share rather than a division by zero.
    EXPECT_FALSE(tables[1].fetchShare());
    EXPECT_FALSE(tables[1].lastActivityAt);
    EXPECT_EQ(tables[0].id(), "orders");

    // This row lacks "rows_compared", which is required although the time of the last activity may
    // be null.
    EXPECT_NE(test::decodingDetail([] {
                  DaemonClient::decodeList<CDCTableActivity>(
                      R"({"tables": [{"table": "t", "inserts": 1, "updates": 0, "deletes": 0, "ranges_checked": 1,
                          "ranges_differed": 0}]})",
                      "tables");
              }),
              "decoded");
}

TEST(CDCEvent, EveryKeyIsRequired)
{
    const auto event = nlohmann::json::parse(R"({"id": 17, "level": "warn", "type": "retry",
        "message": "Retrying after a lost connection", "details": "", "at": "2024-05-01T10:00:00Z"})");
    // The inner braces make an array of one event, the shape the list decoder expects under its
    // key.
    const auto events = DaemonClient::decodeList<CDCEvent>(nlohmann::json{{"events", {event}}}.dump(), "events");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, 17);
    // Empty details are a valid value; the loop below shows that leaving the key out is not.
    EXPECT_EQ(events[0].details, "");
    EXPECT_EQ(events[0].at, cdcTime("2024-05-01T10:00:00Z"));

    for (const char* key : {"id", "level", "type", "message", "details", "at"}) {
        nlohmann::json j = event;
        j.erase(key);
        EXPECT_NE(test::decodingDetail([&] {
                      // The intact event goes first, so the failure comes from the second and
                      // discards the whole list.
                      DaemonClient::decodeList<CDCEvent>(nlohmann::json{{"events", {event, j}}}.dump(), "events");
                  }),
                  "decoded")
            << key;
    }
}

TEST(CDCRecords, MissingListKeysAreNamed)
{
    // An empty object, an object with another list and a bare array all get the same kind of
    // message, naming the key that was asked for.
    EXPECT_EQ(test::decodingDetail([] { DaemonClient::decodeList<CDCStream>("{}", "streams"); }),
              "the response had no \"streams\" field");
    EXPECT_EQ(test::decodingDetail([] { DaemonClient::decodeList<CDCTableActivity>(R"({"streams": []})", "tables"); }),
              "the response had no \"tables\" field");
    EXPECT_EQ(test::decodingDetail([] { DaemonClient::decodeList<CDCEvent>("[]", "events"); }),
              "the response had no \"events\" field");
}

TEST(CDCRecords, WriteTheKeysTheyAreReadWith)
{
    nlohmann::json bare = streamJson();
    // The record does not keep unknown keys, so this one cannot be in what is written.
    bare.erase("unlisted");
    const json::Json written = stream().toJson();
    // Parsing the text again into this type, which sorts its keys, makes the comparison
    // independent of their order. The next check covers the order: sorted keys would start with
    // "allow_deletes".
    EXPECT_EQ(nlohmann::json::parse(written.dump()), bare);
    EXPECT_EQ(written.begin().key(), "plan_id");
    EXPECT_EQ(DaemonClient::decodeBody<CDCStream>(written.dump()), stream());

    nlohmann::json noOptionals = bare;
    for (const char* key : kOptionalStreamKeys)
        noOptionals.erase(key);
    // Absent optionals are left out, not written as null, so the text has exactly the keys that
    // were read.
    EXPECT_EQ(nlohmann::json::parse(stream(noOptionals).toJson().dump()), noOptionals);

    CDCReadiness r;
    r.currentFile = "bin.1";
    // A record built by default writes its flags, offsets and even the empty list, but of the
    // optional texts just the one that was set.
    EXPECT_EQ(r.toJson().dump(),
              R"({"followable":false,"can_read_log":false,"log_problems":[],"current_file":"bin.1",)"
              R"("current_offset":0,"start_offset":0,"has_snapshot":false})");

    // The numbers all differ, so a count written under another's key would not read back equal.
    const CDCTableActivity a{"orders", 1, 2, 3, 4, 5, 6, cdcTime("2024-05-01T10:00:00Z")};
    EXPECT_EQ(DaemonClient::decodeBody<CDCTableActivity>(a.toJson().dump()), a);
    // The quarter of a second must survive being written as text, or the record would not compare
    // equal.
    const CDCEvent e{9, "error", "apply", "Failed", "duplicate key", cdcTime("2024-05-01T10:00:00.250Z")};
    EXPECT_EQ(DaemonClient::decodeBody<CDCEvent>(e.toJson().dump()), e);
}
