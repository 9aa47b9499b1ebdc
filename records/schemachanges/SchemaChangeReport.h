#pragma once

#include "records/schemachanges/ChangePermissions.h"
#include "records/schemachanges/SchemaChangePlan.h"

#include <cstdint>
#include <string>

namespace pindrel {

/// The result of planning schema changes, with where they would run.
struct SchemaChangeReport {
    struct Counts {
        std::int64_t additive = 0;
        std::int64_t rewrite = 0;
        std::int64_t destructive = 0;
        bool operator==(const Counts&) const = default;
    };

    SchemaChangePlan plan;
    ChangePermissions permissions;
    std::string destinationConnectionID;
    std::string destinationDatabase;

    /// The planned changes by impact.
    Counts counts() const;
};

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
