#pragma once
// The request-side form of a schedule, edited in place by the new-schedule wizard and sent as a body.

#include "records/json/JsonWrite.h"

#include <cstdint>
#include <string>

namespace pindrel {

struct DaemonSchedule;

/// The values of a schedule being created or edited. Every field holds a value, also the cadence
/// values the chosen cadence does not use.
struct NewSchedule {
    /// A daily comparison at 02:00 in the system's current zone, catching up once after a sleep, enabled,
    /// comparing only, with a row limit ready should auto-apply be switched on.
    NewSchedule();
    /// The schedule's values. Only absence is replaced in the optional cadence values (a stored 0 or
    /// negative value is kept); a row limit of 0 or less becomes 5000; an empty zone becomes the system's.
    explicit NewSchedule(const DaemonSchedule& editing);

    static constexpr std::int64_t kDefaultIntervalSeconds = 3600;
    static constexpr std::int64_t kDefaultMinute = 120;
    static constexpr std::int64_t kDefaultMonthDay = 1;
    static constexpr std::int64_t kDefaultMaxPlannedRows = 5000;

    std::string planID;
    std::string name;
    std::string action = "compare";
    std::string cadence = "daily";
    std::int64_t intervalSeconds = kDefaultIntervalSeconds;
    std::int64_t minute = kDefaultMinute;
    std::int64_t weekdays = 0;
    std::int64_t monthDay = kDefaultMonthDay;
    std::string timezone;
    std::string onMissed = "once";
    bool enabled = true;
    bool autoApply = false;
    std::int64_t maxPlannedRows = kDefaultMaxPlannedRows;

    bool operator==(const NewSchedule&) const = default;

    /// The identifier of the system's current time zone, read at each call.
    static std::string systemTimeZoneID();
};

/// The create and update body: the seven common keys, the row limit only with auto-apply, then the
/// values the cadence (compared exactly) uses. No range is checked here.
json::Json schedulePayload(const NewSchedule& schedule);

} // namespace pindrel
