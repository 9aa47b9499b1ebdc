/*
 * Checks how a NewSchedule gets its values and what schedulePayload makes of them. A value is
 * built either from defaults or from a stored DaemonSchedule, where gaps are filled with the same
 * defaults; the payload then picks its keys by cadence and by auto-apply. The default zone comes
 * from the system at construction, so the zone test changes the TZ variable, which the whole
 * process shares, and must put it back for later tests.
 */
#include "records/schedules/NewSchedule.h"
#include "records/schedules/Schedule.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <set>

using namespace pindrel;

namespace {

// The minute, weekdays and month day are left unset, so tests can see what NewSchedule puts in
// their place. The enabled and autoApply flags, onMissed and the limit differ from the defaults,
// which makes a copied value distinguishable from a default.
DaemonSchedule stored()
{
    DaemonSchedule s;
    s.id = "sch-1";
    s.planID = "p-orders";
    s.name = "Nightly";
    s.action = "compare";
    s.enabled = false;
    s.cadence = "interval";
    s.intervalSeconds = 900;
    s.timezone = "UTC";
    s.cadenceSentence = "Every 15 minutes";
    s.onMissed = "skip";
    s.autoApply = true;
    s.maxPlannedRows = 1;
    return s;
}

std::set<std::string> keysOf(const json::Json& body)
{
    std::set<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.insert(it.key());
    return keys;
}

/// Sets TZ for one test and puts it back.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone)
    {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned. saved_ stays empty when TZ was not set, which lets the destructor tell
        // unset from set to an empty text.
        if (const char* old = std::getenv("TZ"))
            saved_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // The closing tzset makes the C library read TZ again; without it, time functions could go on
    // using the test's zone.
    ~ZoneOverride()
    {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

} // namespace

TEST(NewSchedule, DefaultsToADailyComparisonAtTwo)
{
    const NewSchedule s;
    EXPECT_EQ(s.planID, "");
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.action, "compare");
    EXPECT_EQ(s.cadence, "daily");
    EXPECT_EQ(s.intervalSeconds, 3600);
    // 120 minutes after midnight is 02:00.
    EXPECT_EQ(s.minute, 120);
    EXPECT_EQ(s.weekdays, 0);
    EXPECT_EQ(s.monthDay, 1);
    EXPECT_EQ(s.timezone, QTimeZone::systemTimeZoneId().toStdString());
    EXPECT_EQ(s.onMissed, "once");
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.autoApply);
    EXPECT_EQ(s.maxPlannedRows, 5000);
}

TEST(NewSchedule, ZoneIsReadWhenTheValueIsMade)
{
    // The object needs a name: a temporary would restore TZ at the end of this statement, before
    // the zone is read.
    ZoneOverride zone("Asia/Tokyo");
    EXPECT_EQ(NewSchedule().timezone, "Asia/Tokyo");
    DaemonSchedule noZone = stored();
    noZone.timezone.clear();
    EXPECT_EQ(NewSchedule(noZone).timezone, "Asia/Tokyo");
}

TEST(NewSchedule, EditingCopiesTheStoredValues)
{
    const NewSchedule s(stored());
    EXPECT_EQ(s.planID, "p-orders");
    EXPECT_EQ(s.name, "Nightly");
    EXPECT_EQ(s.cadence, "interval");
    EXPECT_EQ(s.intervalSeconds, 900);
    EXPECT_EQ(s.minute, 120);
    EXPECT_EQ(s.weekdays, 0);
    EXPECT_EQ(s.monthDay, 1);
    EXPECT_EQ(s.timezone, "UTC");
    EXPECT_EQ(s.onMissed, "skip");
    EXPECT_FALSE(s.enabled);
    EXPECT_TRUE(s.autoApply);
    EXPECT_EQ(s.maxPlannedRows, 1);
}

// A minute, interval, weekdays or month day that is present is kept even at 0 or below, such as
// minute 0 or interval -1; just an unset one gets the default. The row limit differs: 0 and -5
// both become 5000, while the 1 in stored() is kept.
TEST(NewSchedule, EditingReplacesOnlyAbsenceAndANonPositiveLimit)
{
    struct Case {
        const char* name;
        void (*change)(DaemonSchedule&);
        void (*check)(const NewSchedule&);
    };
    const Case cases[] = {
        {"limit 0", [](DaemonSchedule& s) { s.maxPlannedRows = 0; },
         [](const NewSchedule& n) { EXPECT_EQ(n.maxPlannedRows, 5000); }},
        {"limit -5", [](DaemonSchedule& s) { s.maxPlannedRows = -5; },
         [](const NewSchedule& n) { EXPECT_EQ(n.maxPlannedRows, 5000); }},
        {"minute 0 kept", [](DaemonSchedule& s) { s.minute = 0; },
         [](const NewSchedule& n) { EXPECT_EQ(n.minute, 0); }},
        {"negative values kept",
         [](DaemonSchedule& s) {
             s.intervalSeconds = -1;
             s.weekdays = -3;
             s.monthDay = 0;
         },
         [](const NewSchedule& n) {
             EXPECT_EQ(n.intervalSeconds, -1);
             EXPECT_EQ(n.weekdays, -3);
             EXPECT_EQ(n.monthDay, 0);
         }},
        {"interval absent", [](DaemonSchedule& s) { s.intervalSeconds.reset(); },
         [](const NewSchedule& n) { EXPECT_EQ(n.intervalSeconds, 3600); }},
        {"monthly values kept",
         [](DaemonSchedule& s) {
             s.minute = 1439;
             s.monthDay = 31;
             s.weekdays = 127;
         },
         [](const NewSchedule& n) {
             EXPECT_EQ(n.minute, 1439);
             EXPECT_EQ(n.monthDay, 31);
             EXPECT_EQ(n.weekdays, 127);
         }},
        {"empty zone", [](DaemonSchedule& s) { s.timezone.clear(); },
         [](const NewSchedule& n) { EXPECT_EQ(n.timezone, QTimeZone::systemTimeZoneId().toStdString()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new record, so one change can't leak into the next.
        DaemonSchedule s = stored();
        c.change(s);
        c.check(NewSchedule(s));
    }
}

TEST(SchedulePayload, KeysFollowTheCadence)
{
    const std::set<std::string> common = {"plan_id", "name", "action", "cadence", "on_missed", "enabled",
                                          "auto_apply"};
    const auto with = [&](std::initializer_list<const char*> extra) {
        // Works on a copy, so the shared set stays the same for the next row.
        std::set<std::string> keys = common;
        keys.insert(extra.begin(), extra.end());
        return keys;
    };
    struct Case {
        const char* cadence;
        bool autoApply;
        std::set<std::string> keys;
    };
    // The limit goes along with auto-apply whatever the cadence. A cadence that matches none of
    // the four exactly, such as "Daily", adds no timing keys.
    const Case cases[] = {
        {"daily", false, with({"minute", "timezone"})},
        {"daily", true, with({"minute", "timezone", "max_planned_rows"})},
        {"interval", false, with({"interval_seconds"})},
        {"weekly", false, with({"minute", "weekdays", "timezone"})},
        {"monthly", false, with({"minute", "month_day", "timezone"})},
        {"Daily", false, common},
        {"Daily", true, with({"max_planned_rows"})},
        {"", false, common},
    };
    for (const auto& c : cases) {
        NewSchedule s;
        s.cadence = c.cadence;
        s.autoApply = c.autoApply;
        EXPECT_EQ(keysOf(schedulePayload(s)), c.keys) << c.cadence << " auto-apply " << c.autoApply;
    }
}

TEST(SchedulePayload, SendsValuesAsTheyStand)
{
    NewSchedule s;
    s.planID = "p-orders";
    s.name = "Weekly";
    s.cadence = "weekly";
    // Zero weekdays and, below, a zero limit are sent unchanged: replacing a non-positive limit
    // belongs to the constructor that takes a stored schedule, not to schedulePayload.
    s.weekdays = 0;
    s.minute = 150;
    s.timezone = "America/New_York";
    s.onMissed = "skip";
    s.enabled = false;
    s.autoApply = true;
    s.maxPlannedRows = 0;
    EXPECT_EQ(schedulePayload(s), json::Json::parse(R"({"plan_id": "p-orders", "name": "Weekly",
        "action": "compare", "cadence": "weekly", "on_missed": "skip", "enabled": false, "auto_apply": true,
        "max_planned_rows": 0, "minute": 150, "weekdays": 0, "timezone": "America/New_York"})"));

    s.cadence = "interval";
    s.intervalSeconds = 45;
    EXPECT_EQ(schedulePayload(s)["interval_seconds"], 45);
}
