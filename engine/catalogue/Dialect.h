#pragma once
// How the two families of servers the stand-in knows spell identifiers, types and statements.

#include "records/schema/DiscoveredTable.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pindrel::engine {

/// The engine text names a PostgreSQL server ("postgres_16", ...); everything else is MySQL-like.
bool isPostgresEngine(std::string_view engine);

/// A column type in words both families share ("int", "varchar(255)", "decimal(12,2)", "datetime",
/// "bool"); a type the stand-in does not know is kept as it is.
std::string canonicalType(const std::string& columnType);
/// The (data type, column type) a server of the family declares for a canonical type.
std::pair<std::string, std::string> dialectType(const std::string& canonical, bool postgres);
/// The column as a server of the other family would declare it.
DiscoveredColumn translatedColumn(DiscoveredColumn column, bool postgres);

/// One display line of a CREATE TABLE statement, with what it means: two lines with the same key
/// say the same thing, however each family spells it.
struct StatementLine {
    std::string text;
    std::string key;
};

std::vector<StatementLine> createStatementLines(const DiscoveredTable& table, bool postgres);
/// A column's definition after its quoted name: type and nullability.
std::string columnDefinition(const DiscoveredColumn& column);

} // namespace pindrel::engine
