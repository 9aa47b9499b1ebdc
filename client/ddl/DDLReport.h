#pragma once

#include "client/ddl/DDLComparison.h"
#include "client/ddl/DDLSummary.h"

#include <vector>

namespace pindrel {

/// The result of one DDL comparison, in the engine's table order.
struct DDLReport {
    std::vector<DDLComparison> tables;
    DDLSummary summary;
};

} // namespace pindrel
