/*
 * Converts the permission check between JSON and its struct; the user, the missing privileges and
 * the error are read as optionals, so only can_apply is read as a required key.
 */
#include "records/schemachanges/ChangePermissions.h"

namespace pindrel {

ChangePermissions ChangePermissions::fromJson(const json::Object& o)
{
    ChangePermissions p;
    p.user = o.opt<std::string>("user");
    p.missing = o.opt<std::vector<std::string>>("missing");
    p.error = o.opt<std::string>("error");
    p.canApply = o.req<bool>("can_apply");
    return p;
}

json::Json ChangePermissions::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "user", user);
    json::put(o, "missing", missing);
    json::put(o, "error", error);
    json::put(o, "can_apply", canApply);
    return o;
}

} // namespace pindrel
