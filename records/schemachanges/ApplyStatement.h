#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/schemachanges/ChangeImpact.h"

#include <string>

namespace pindrel {

/// One statement sent to be applied; written with all four keys.
struct ApplyStatement {
    std::string sql;
    ChangeImpact impact = ChangeImpact::additive;
    std::string table;
    /// The user confirmed this statement.
    bool authorised = false;

    bool operator==(const ApplyStatement&) const = default;

    static ApplyStatement fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
