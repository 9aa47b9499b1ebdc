/*
 * Converts a plan of schema changes to and from JSON and picks out the destructive ones. The list
 * keeps its order, which matters because the changes are applied in it.
 */
#include "records/schemachanges/SchemaChangePlan.h"

namespace pindrel {

std::vector<SchemaChange> SchemaChangePlan::destructiveChanges() const
{
    // Holds copies, so the result stays valid after the plan is gone; it is empty when nothing is
    // destructive.
    std::vector<SchemaChange> out;
    for (const SchemaChange& c : changes)
        if (c.isDestructive())
            out.push_back(c);
    return out;
}

SchemaChangePlan SchemaChangePlan::fromJson(const json::Object& o)
{
    SchemaChangePlan p;
    p.direction = o.req<std::string>("direction");
    p.changes = o.req<std::vector<SchemaChange>>("changes");
    p.notes = o.req<std::vector<std::string>>("notes");
    p.fromLabel = o.req<std::string>("from_label");
    p.toLabel = o.req<std::string>("to_label");
    return p;
}

json::Json SchemaChangePlan::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "direction", direction);
    json::put(o, "changes", changes);
    json::put(o, "notes", notes);
    json::put(o, "from_label", fromLabel);
    json::put(o, "to_label", toLabel);
    return o;
}

} // namespace pindrel
