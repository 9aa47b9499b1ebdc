/*
 * Writes a sheet as lines of separated fields. Both formats share one line builder, which puts the
 * header through the same field function as the rows, so column names are quoted or escaped like
 * values.
 */
#include "engine/exports/DelimitedText.h"

namespace pindrel::engine {
namespace {

constexpr const char* kAbsent = "\\N";

std::string csvField(const std::optional<std::string>& value)
{
    if (!value)
        return kAbsent;
    // A text that is exactly \N must be quoted, or it would look the same as an absent value.
    if (value->find_first_of(",\"\r\n") == std::string::npos && *value != kAbsent)
        return *value;
    std::string out = "\"";
    for (const char c : *value) {
        // A quote is written twice: a"b becomes "a""b".
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string tsvField(const std::optional<std::string>& value)
{
    if (!value)
        return kAbsent;
    std::string out;
    for (const char c : *value) {
        switch (c) {
        // Doubling the backslash turns the text \N into \\N, which keeps it apart from the absent
        // marker.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

template <class Field>
std::string lines(const Sheet& sheet, char separator, const char* end, Field field)
{
    std::string out;
    auto line = [&](const auto& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                out += separator;
            out += field(cells[i]);
        }
        out += end;
    };
    std::vector<std::optional<std::string>> header(sheet.header.begin(), sheet.header.end());
    line(header);
    for (const auto& row : sheet.rows)
        line(row);
    return out;
}

} // namespace

std::string csvText(const Sheet& sheet) { return lines(sheet, ',', "\r\n", csvField); }

std::string tsvText(const Sheet& sheet) { return lines(sheet, '\t', "\n", tsvField); }

} // namespace pindrel::engine
