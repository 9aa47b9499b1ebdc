#pragma once

#include <string>

namespace pindrel {

/// What one evaluation asks of the engine: an expression tried on a row of a source table. The
/// expression travels exactly as typed.
struct ExpressionRequest {
    std::string connectionID;
    std::string database;
    std::string table;
    std::string expression;
    /// The table's row filter, "" when none.
    std::string filter;

    bool operator==(const ExpressionRequest&) const = default;
};

} // namespace pindrel
