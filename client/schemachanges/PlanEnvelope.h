#pragma once

#include "client/schemachanges/SchemaChangeReport.h"

namespace pindrel {

/// The reply of the schema-change plan route, unwrapped into a `SchemaChangeReport` before it is returned.
struct PlanEnvelope {
    SchemaChangePlan plan;
    ChangePermissions permissions;
    std::string destinationConnectionID;
    std::string destinationDatabase;

    SchemaChangeReport report() const
    {
        return SchemaChangeReport{plan, permissions, destinationConnectionID, destinationDatabase};
    }

    static PlanEnvelope fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
