/*
 * Turns a stored schedule into an editable form and the form into a request body. The form has no
 * optional fields, so the constructor fills each gap with a default, and schedulePayload later
 * drops the values the chosen cadence does not use. Switching cadence back and forth while editing
 * therefore loses nothing.
 */
#include "records/schedules/NewSchedule.h"

#include "records/schedules/Schedule.h"

#include <QTimeZone>

namespace pindrel {

std::string NewSchedule::systemTimeZoneID() { return QTimeZone::systemTimeZoneId().toStdString(); }

NewSchedule::NewSchedule() : timezone(systemTimeZoneID()) {}

// A stored minute of 0 (midnight) stays 0, while an absent one becomes 120, which is 02:00. Absent
// weekdays become 0, a mask with no day set.
NewSchedule::NewSchedule(const DaemonSchedule& editing)
    : planID(editing.planID),
      name(editing.name),
      action(editing.action),
      cadence(editing.cadence),
      intervalSeconds(editing.intervalSeconds.value_or(kDefaultIntervalSeconds)),
      minute(editing.minute.value_or(kDefaultMinute)),
      weekdays(editing.weekdays.value_or(0)),
      monthDay(editing.monthDay.value_or(kDefaultMonthDay)),
      timezone(editing.timezone.empty() ? systemTimeZoneID() : editing.timezone),
      onMissed(editing.onMissed),
      enabled(editing.enabled),
      autoApply(editing.autoApply),
      maxPlannedRows(editing.maxPlannedRows > 0 ? editing.maxPlannedRows : kDefaultMaxPlannedRows)
{
}

json::Json schedulePayload(const NewSchedule& schedule)
{
    json::Json body = json::Json::object();
    json::put(body, "plan_id", schedule.planID);
    json::put(body, "name", schedule.name);
    json::put(body, "action", schedule.action);
    json::put(body, "cadence", schedule.cadence);
    json::put(body, "on_missed", schedule.onMissed);
    json::put(body, "enabled", schedule.enabled);
    json::put(body, "auto_apply", schedule.autoApply);
    if (schedule.autoApply)
        json::put(body, "max_planned_rows", schedule.maxPlannedRows);

    const std::string& cadence = schedule.cadence;
    // An interval body carries no zone, and a cadence matching neither branch sends none of the
    // cadence values.
    if (cadence == "interval") {
        json::put(body, "interval_seconds", schedule.intervalSeconds);
    } else if (cadence == "daily" || cadence == "weekly" || cadence == "monthly") {
        json::put(body, "minute", schedule.minute);
        // A weekly body thus holds minute, weekdays and timezone.
        if (cadence == "weekly")
            json::put(body, "weekdays", schedule.weekdays);
        if (cadence == "monthly")
            json::put(body, "month_day", schedule.monthDay);
        json::put(body, "timezone", schedule.timezone);
    }
    return body;
}

} // namespace pindrel
