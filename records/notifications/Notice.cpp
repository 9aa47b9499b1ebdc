/*
 * Converts one notice to and from its JSON object, field by field. All keys are read with `req`,
 * so a notice has no optional parts.
 */
#include "records/notifications/Notice.h"

namespace pindrel {

Notice Notice::fromJson(const json::Object& o)
{
    Notice n;
    // The key is "notice_id" although the member is plain `id`; `toJson` has to use the same key.
    n.id = o.req<std::int64_t>("notice_id");
    n.projectID = o.req<std::string>("project_id");
    n.projectName = o.req<std::string>("project_name");
    n.runID = o.req<std::string>("run_id");
    // Kind and state stay plain strings, so a value this code does not know is carried along as it
    // came.
    n.kind = o.req<std::string>("kind");
    n.state = o.req<std::string>("state");
    n.title = o.req<std::string>("title");
    n.body = o.req<std::string>("body");
    n.createdAt = o.req<Timestamp>("created_at");
    return n;
}

json::Json Notice::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "notice_id", id);
    json::put(j, "project_id", projectID);
    json::put(j, "project_name", projectName);
    json::put(j, "run_id", runID);
    json::put(j, "kind", kind);
    json::put(j, "state", state);
    json::put(j, "title", title);
    json::put(j, "body", body);
    json::put(j, "created_at", createdAt);
    return j;
}

} // namespace pindrel
