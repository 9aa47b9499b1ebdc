#pragma once

#include "client/ddl/DDLLine.h"
#include "client/ddl/DDLStatus.h"

#include <string>
#include <vector>

namespace pindrel {

/// One table's CREATE statements on both sides, as text and as display lines.
struct DDLComparison {
    std::string table;
    std::string sourceSQL;
    std::string targetSQL;
    std::vector<DDLLine> sourceLines;
    std::vector<DDLLine> targetLines;
    DDLStatus status = DDLStatus::identical;
    /// The statements matched only after the engine ignored cosmetic differences.
    bool cosmeticOnly = false;

    static DDLComparison fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
