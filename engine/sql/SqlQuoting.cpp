/*
 * Writes names and values into SQL text one character at a time, doubling those that would
 * otherwise end the quoted part early.
 */
#include "engine/sql/SqlQuoting.h"

namespace pindrel::engine {

std::string quoteIdentifier(std::string_view name, bool postgres)
{
    const char quote = postgres ? '"' : '`';
    std::string out(1, quote);
    for (const char c : name) {
        out += c;
        // For PostgreSQL, a"b becomes "a""b"; a backtick in the name is then an ordinary
        // character.
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

std::string sqlLiteral(const std::optional<std::string>& value, bool postgres)
{
    if (!value)
        return "NULL";
    std::string out = "'";
    for (const char c : *value) {
        if (c == '\'')
            out += "''";
        else if (c == '\\' && !postgres)
            out += "\\\\";
        else
            out += c;
    }
    out += "'";
    return out;
}

} // namespace pindrel::engine
