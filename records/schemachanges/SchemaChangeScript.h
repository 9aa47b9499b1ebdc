#pragma once

#include "records/schemachanges/SchemaChangeReport.h"

#include <string>
#include <string_view>

namespace pindrel {

/// A SQL comment holding `text`: split at every line break, each line prefixed "-- ", so nothing in
/// the text can end the comment and become a statement.
std::string sqlComment(std::string_view text);

/// The plan as a SQL script to review and run by hand: a commented header, then each change's
/// comments and statement, lines joined with a line feed.
std::string schemaChangeScript(const SchemaChangeReport& report);

} // namespace pindrel
