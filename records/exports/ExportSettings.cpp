/*
 * Converts a project's export folders between JSON and a struct, with the same keys both ways.
 */
#include "records/exports/ExportSettings.h"

namespace pindrel {

ExportSettings ExportSettings::fromJson(const json::Object& o)
{
    ExportSettings s;
    s.root = o.req<std::string>("root");
    // The member's underscore avoids the C++ keyword; the key has none.
    s.default_ = o.req<std::string>("default");
    s.chosen = o.req<bool>("chosen");
    s.suggested = o.opt<std::string>("suggested");
    return s;
}

json::Json ExportSettings::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "root", root);
    json::put(j, "default", default_);
    json::put(j, "chosen", chosen);
    json::put(j, "suggested", suggested);
    return j;
}

} // namespace pindrel
