/*
 * Drives the schedule routes against a fake engine: a test scripts a reply, makes a call through
 * the fixture's client, then compares the method, target and body that arrived. A scripted reply
 * stays in force until another replaces it, so several calls can share one. Most routes must
 * decode a record from the reply, while deletion is judged by the status alone. Ids, project names
 * and triggers are percent-encoded before they enter the target.
 */
#include "client/schedules/ScheduleRoutes.h"

#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace pindrel;
using namespace std::chrono_literals;

namespace {

// The id and the enabled flag differ from what the tests send (sch-1, true), so finding "a/b" in a
// result proves that it was read from the reply and not copied from the arguments. Minute 120 is
// 02:00, counted from midnight.
const char* kSchedule = R"({"id": "a/b", "plan_id": "p1", "name": "Nightly", "action": "compare",
    "enabled": false, "cadence": "daily", "minute": 120, "timezone": "UTC", "cadence_sentence": "Daily at 02:00",
    "on_missed": "once", "auto_apply": false, "max_planned_rows": 5000, "next_due_at": "2024-05-02T02:00:00Z"})";

class ScheduleRoutes : public test::RouteTest {
protected:
    // Sets only the plan, name and timezone. The other values that the create test expects, such
    // as "compare", "daily" and minute 120, are not set here, so that test also pins what a fresh
    // NewSchedule sends.
    static NewSchedule daily()
    {
        NewSchedule s;
        s.planID = "p1";
        s.name = "Nightly";
        s.timezone = "UTC";
        return s;
    }
};

} // namespace

TEST_F(ScheduleRoutes, NextScheduleSendsNoQuery)
{
    engine.replyJson(200, R"({"scheduled": false})");
    EXPECT_FALSE(nextSchedule(client).scheduled);
    expectRequest("GET", "/v1/schedules/next");
}

TEST_F(ScheduleRoutes, ListEncodesTheProject)
{
    engine.replyJson(200, std::string(R"({"schedules": [)") + kSchedule + "]}");
    const auto list = schedules(client, "a b/c");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "a/b");
    expectRequest("GET", "/v1/schedules?project=a%20b%2Fc");

    // A 200 without the list must fail. Returning an empty list instead would make a malformed
    // reply look like a project that has no schedules.
    engine.replyJson(200, "{}");
    try {
        schedules(client, "p");
        FAIL() << "decoded";
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
        EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, "the response had no \"schedules\" field");
    }
}

TEST_F(ScheduleRoutes, CreateAndUpdateSendThePayload)
{
    engine.replyJson(200, kSchedule);
    const NewSchedule s = daily();
    const nlohmann::json payload = {{"plan_id", "p1"},    {"name", "Nightly"},  {"action", "compare"},
                                    {"cadence", "daily"}, {"on_missed", "once"}, {"enabled", true},
                                    {"auto_apply", false}, {"minute", 120},      {"timezone", "UTC"}};

    EXPECT_EQ(createSchedule(client, "proj", s).name, "Nightly");
    expectRequest("POST", "/v1/schedules?project=proj", payload);

    EXPECT_EQ(updateSchedule(client, "proj", "sch-1", s).id, "a/b");
    // The id gets the same strict encoding as the project value: even the hyphen is escaped, so
    // sch-1 becomes sch%2D1.
    expectRequest("PUT", "/v1/schedules/sch%2D1?project=proj", payload);
}

TEST_F(ScheduleRoutes, ScheduleIdsAreEncodedLikeQueryValues)
{
    engine.replyJson(200, kSchedule);
    updateSchedule(client, "my proj", "a/b", daily());
    // The payload is dumped and parsed again to turn it into the plain nlohmann::json that the
    // check is given.
    expectRequest("PUT", "/v1/schedules/a%2Fb?project=my%20proj", nlohmann::json::parse(schedulePayload(daily()).dump()));
}

TEST_F(ScheduleRoutes, SetEnabledSendsOnlyTheFlag)
{
    engine.replyJson(200, kSchedule);
    const DaemonSchedule s = setScheduleEnabled(client, "proj", "sch1", false);
    expectRequest("POST", "/v1/schedules/sch1/enabled?project=proj", nlohmann::json{{"enabled", false}});
    // Comparing the raw text as well fixes the exact bytes, spacing included.
    EXPECT_EQ(engine.lastRequest().body, R"({"enabled":false})");
    EXPECT_FALSE(s.enabled);
}

TEST_F(ScheduleRoutes, DeleteLooksOnlyAtTheStatus)
{
    // An empty 204 is enough here because nothing is decoded from the reply.
    engine.replyJson(204, "");
    deleteSchedule(client, "proj", "x/y");
    expectRequest("DELETE", "/v1/schedules/x%2Fy?project=proj");

    engine.replyJson(404, R"({"code": "not_found", "message": "No such schedule.", "recoverable": false})");
    try {
        deleteSchedule(client, "proj", "gone");
        FAIL() << "succeeded";
    } catch (const DaemonException& e) {
        const auto* rejected = e.error().as<DaemonError::Rejected>();
        ASSERT_TRUE(rejected);
        EXPECT_EQ(rejected->error.code, "not_found");
        EXPECT_EQ(rejected->error.message, "No such schedule.");
    }
}

TEST_F(ScheduleRoutes, RunNowAndSweep)
{
    engine.replyJson(200, R"({"schedule_id": "sch1", "name": "Nightly", "run_id": "run-5", "missed": 0})");
    EXPECT_EQ(runScheduleNow(client, "proj", "sch1").runID, "run-5");
    expectRequest("POST", "/v1/schedules/sch1/run?project=proj");

    // The trigger is echoed by the engine; the client does not compare it.
    engine.replyJson(200, R"({"trigger": "something else", "due": 0, "fired": 0, "outcomes": []})");
    EXPECT_EQ(sweepSchedules(client, "manual").trigger, "something else");
    expectRequest("POST", "/v1/schedules/sweep?trigger=manual");
    sweepSchedules(client, "wake up");
    expectRequest("POST", "/v1/schedules/sweep?trigger=wake%20up");
}

TEST_F(ScheduleRoutes, TypedRoutesFailOnAnEmptyReply)
{
    // The same empty 204 that satisfies deleteSchedule fails here, since these calls must return a
    // record and there is nothing to decode it from.
    engine.replyJson(204, "");
    EXPECT_THROW(runScheduleNow(client, "proj", "sch1"), DaemonException);
    EXPECT_THROW(nextSchedule(client), DaemonException);
}

TEST_F(ScheduleRoutes, UnsendableValuesSendNothing)
{
    engine.replyJson(200, kSchedule);
    NewSchedule badName = daily();
    // The byte 0xFF never occurs in UTF-8, so the name cannot be written as JSON, and the same
    // byte in an id or trigger cannot be encoded into the target.
    badName.name = "\xFF";
    EXPECT_ANY_THROW(createSchedule(client, "proj", badName));
    EXPECT_THROW(deleteSchedule(client, "proj", "\xFF"), EncodingError);
    EXPECT_THROW(sweepSchedules(client, "\xFF"), EncodingError);
    // No earlier call in this test reached the engine, so an empty list shows that all three calls
    // threw before sending, although a valid reply was waiting.
    EXPECT_TRUE(engine.requests().empty());
}
