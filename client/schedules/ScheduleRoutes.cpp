/*
 * Turns schedule operations into engine requests and decodes the replies. Calls on one schedule go
 * through schedulePath, which joins the id, an action and the project in that order. Creating and
 * editing both send schedulePayload, so a change to that payload reaches both. The lookup of the
 * next schedule and the sweep carry no project and use fixed paths.
 */
#include "client/schedules/ScheduleRoutes.h"

namespace pindrel {

namespace {

/// The schedule id is encoded like a query value, so an id holding a slash stays one segment.
std::string schedulePath(std::string_view id, std::string_view tail, std::string_view project)
{
    // The tail is added unescaped, so it must be empty or bring its own leading slash: the id "s1"
    // with "/run" gives "/v1/schedules/s1/run" before the project query.
    return "/v1/schedules/" + DaemonClient::escape(id) + std::string(tail) + projectQuery(project);
}

} // namespace

NextSchedule nextSchedule(const DaemonClient& client, std::stop_token stop)
{
    return client.get<NextSchedule>("/v1/schedules/next", std::move(stop));
}

std::vector<DaemonSchedule> schedules(const DaemonClient& client, std::string_view project, std::stop_token stop)
{
    return client.get<DaemonSchedule>("/v1/schedules" + projectQuery(project), "schedules", std::move(stop));
}

DaemonSchedule createSchedule(const DaemonClient& client, std::string_view project, const NewSchedule& schedule,
                              std::stop_token stop)
{
    return client.send<DaemonSchedule>(
        jsonRequest("POST", "/v1/schedules" + projectQuery(project), schedulePayload(schedule)), std::move(stop));
}

DaemonSchedule updateSchedule(const DaemonClient& client, std::string_view project, std::string_view id,
                              const NewSchedule& schedule, std::stop_token stop)
{
    return client.send<DaemonSchedule>(jsonRequest("PUT", schedulePath(id, "", project), schedulePayload(schedule)),
                                       std::move(stop));
}

DaemonSchedule setScheduleEnabled(const DaemonClient& client, std::string_view project, std::string_view id,
                                  bool enabled, std::stop_token stop)
{
    // Only the flag travels, so a caller can pause a schedule without holding its other values.
    json::Json body = json::Json::object();
    json::put(body, "enabled", enabled);
    return client.send<DaemonSchedule>(jsonRequest("POST", schedulePath(id, "/enabled", project), body),
                                       std::move(stop));
}

void deleteSchedule(const DaemonClient& client, std::string_view project, std::string_view id, std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", schedulePath(id, "", project)), std::move(stop));
}

SweepOutcome runScheduleNow(const DaemonClient& client, std::string_view project, std::string_view id,
                            std::stop_token stop)
{
    // The reply is a single SweepOutcome, not the SweepReport that a sweep returns.
    return client.send<SweepOutcome>(bareRequest("POST", schedulePath(id, "/run", project)), std::move(stop));
}

SweepReport sweepSchedules(const DaemonClient& client, std::string_view trigger, std::stop_token stop)
{
    // Here "sweep" stands where an id would, so the path is spelled out instead of using
    // schedulePath.
    return client.send<SweepReport>(bareRequest("POST", "/v1/schedules/sweep?trigger=" + DaemonClient::escape(trigger)),
                                    std::move(stop));
}

} // namespace pindrel
