#pragma once

#include "client/ddl/DDLReport.h"

namespace pindrel {

/// The reply of the DDL comparison route, unwrapped into a `DDLReport` before it is returned.
struct DDLEnvelope {
    std::vector<DDLComparison> tables;
    DDLSummary summary;

    DDLReport report() const { return DDLReport{tables, summary}; }

    static DDLEnvelope fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
