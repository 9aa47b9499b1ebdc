#pragma once
// Names and values written into SQL for MySQL-family or PostgreSQL targets.

#include <optional>
#include <string>
#include <string_view>

namespace pindrel::engine {

/// `name` as a quoted identifier: backticks for MySQL, double quotes for PostgreSQL, the quote doubled inside.
std::string quoteIdentifier(std::string_view name, bool postgres);

/// A string literal holding `value` (quotes doubled; backslashes doubled for MySQL), or NULL when absent.
std::string sqlLiteral(const std::optional<std::string>& value, bool postgres);

} // namespace pindrel::engine
