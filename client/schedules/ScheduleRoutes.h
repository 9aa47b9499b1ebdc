#pragma once
// The engine routes that list, create, edit, pause, delete, run and sweep schedules.

#include "client/core/DaemonClient.h"
#include "records/schedules/Schedule.h"

#include <stop_token>
#include <string_view>
#include <vector>

namespace pindrel {

/// The schedule due next; the request names no project.
NextSchedule nextSchedule(const DaemonClient& client, std::stop_token stop = {});
std::vector<DaemonSchedule> schedules(const DaemonClient& client, std::string_view project, std::stop_token stop = {});
DaemonSchedule createSchedule(const DaemonClient& client, std::string_view project, const NewSchedule& schedule,
                              std::stop_token stop = {});
DaemonSchedule updateSchedule(const DaemonClient& client, std::string_view project, std::string_view id,
                              const NewSchedule& schedule, std::stop_token stop = {});
/// Pauses (false) or resumes (true) a schedule; returns it as updated.
DaemonSchedule setScheduleEnabled(const DaemonClient& client, std::string_view project, std::string_view id,
                                  bool enabled, std::stop_token stop = {});
void deleteSchedule(const DaemonClient& client, std::string_view project, std::string_view id,
                    std::stop_token stop = {});
/// One run of the schedule at once, also when it is paused; the schedule itself is kept.
SweepOutcome runScheduleNow(const DaemonClient& client, std::string_view project, std::string_view id,
                            std::stop_token stop = {});
/// Starts every schedule that has come due, in every project. `trigger` says what prompted it
/// ("manual", "wake" or "login").
SweepReport sweepSchedules(const DaemonClient& client, std::string_view trigger, std::stop_token stop = {});

} // namespace pindrel
