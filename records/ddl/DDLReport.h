#pragma once

#include "records/ddl/DDLComparison.h"
#include "records/ddl/DDLSummary.h"

#include <vector>

namespace pindrel {

/// The result of one DDL comparison, in the engine's table order.
struct DDLReport {
    std::vector<DDLComparison> tables;
    DDLSummary summary;
};

/// The reply of the DDL comparison route, unwrapped into a `DDLReport` before it is returned.
struct DDLEnvelope {
    std::vector<DDLComparison> tables;
    DDLSummary summary;

    DDLReport report() const { return DDLReport{tables, summary}; }

    static DDLEnvelope fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
