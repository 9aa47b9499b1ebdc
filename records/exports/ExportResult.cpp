/*
 * Converts an export's outcome between JSON and a struct, with the same keys both ways.
 */
#include "records/exports/ExportResult.h"

namespace pindrel {

ExportResult ExportResult::fromJson(const json::Object& o)
{
    ExportResult r;
    r.files = o.req<std::vector<std::string>>("files");
    r.format = o.req<std::string>("format");
    r.note = o.opt<std::string>("note");
    return r;
}

json::Json ExportResult::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "files", files);
    json::put(j, "format", format);
    // No note means no key, so the output reads back equal.
    json::put(j, "note", note);
    return j;
}

} // namespace pindrel
