#pragma once

#include "client/schemachanges/ChangePermissions.h"
#include "client/schemachanges/SchemaChangePlan.h"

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

} // namespace pindrel
