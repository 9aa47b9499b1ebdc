#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <string>

namespace pindrel {

/// One table's CREATE statement on its own; identified by `table`.
struct TableDDL {
    std::string table;
    std::string sql;

    const std::string& id() const { return table; }

    static TableDDL fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
