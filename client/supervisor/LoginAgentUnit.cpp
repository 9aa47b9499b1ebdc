/*
 * Decides whether a login unit owns the engine by finding the program its unit file would start.
 * logicalLines joins continued lines and drops comments, unitProgram picks the ExecStart value of
 * the [Service] section, and firstWord strips prefixes, quotes and escapes to get the program's
 * path. launchAgentOwnsTheEngine then asks whether that path is an executable file. A step that
 * yields nothing makes the answer no, and ensureRunning then starts a child instead of waiting for
 * the login job.
 */
#include "client/supervisor/LoginAgentUnit.h"

#include "client/supervisor/DaemonSupervisor.h"
#include "platform/process/Spawn.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace pindrel {
namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Logical lines: a line ending in a backslash continues on the next one; comments are dropped.
std::vector<std::string> logicalLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    std::size_t from = 0;
    while (from <= text.size()) {
        const auto feed = text.find('\n', from);
        std::string_view line = text.substr(from, (feed == std::string_view::npos ? text.size() : feed) - from);
        line = trimmed(line);
        // A comment inside a continued value is skipped without ending it, so "ExecStart=/bin/x
        // \", "# note" and "--flag" still make one logical line.
        const bool comment = !line.empty() && (line[0] == '#' || line[0] == ';');
        if (!comment) {
            if (!line.empty() && line.back() == '\\') {
                current += std::string(line.substr(0, line.size() - 1)) + " ";
            } else {
                current += std::string(line);
                lines.push_back(std::move(current));
                // A moved-from string holds an unspecified value, so it is emptied before the next
                // line is collected.
                current.clear();
            }
        }
        if (feed == std::string_view::npos)
            break;
        from = feed + 1;
    }
    // The text ended on a continued line; what was collected so far still counts.
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

// One backslash escape of a unit file value starting at `at` (just past the backslash), appended to
// `out`; the index of its last character.
std::size_t unescape(std::string_view text, std::size_t at, std::string& out)
{
    // Reads exactly count digits or gives nothing, also when the text is too short: "41" in base
    // 16 gives 4 * 16 + 1 = 65.
    auto digitsOf = [&](std::size_t from, std::size_t count, int base) -> std::optional<int> {
        if (from + count > text.size())
            return std::nullopt;
        int value = 0;
        for (std::size_t k = from; k < from + count; ++k) {
            const char d = text[k];
            int v = -1;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (base == 16 && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (base == 16 && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            if (v < 0 || v >= base)
                return std::nullopt;
            value = value * base + v;
        }
        return value;
    };
    const char c = text[at];
    switch (c) {
    case 'a': out += '\a'; return at;
    case 'b': out += '\b'; return at;
    case 'f': out += '\f'; return at;
    case 'n': out += '\n'; return at;
    case 'r': out += '\r'; return at;
    case 's': out += ' '; return at;
    case 't': out += '\t'; return at;
    case 'v': out += '\v'; return at;
    case 'x':
        // The index is on the x, so the two digits follow it and the second one, at + 2, is the
        // last character used.
        if (auto v = digitsOf(at + 1, 2, 16)) {
            out += static_cast<char>(*v);
            return at + 2;
        }
        break;
    default:
        // Here the index is on the first of three octal digits. They can reach 777, which is 511
        // and no byte, so a value above 255 is refused and the first digit is taken as it stands.
        if (auto v = digitsOf(at, 3, 8); v && *v < 256) {
            out += static_cast<char>(*v);
            return at + 2;
        }
    }
    // Any other character stands for itself, which covers an escaped backslash or quote.
    out += c;
    return at;
}

std::optional<std::string> firstWord(std::string_view command)
{
    command = trimmed(command);
    // These signs tell systemd how to run the command and are not part of the path: "-/usr/bin/x"
    // names /usr/bin/x.
    while (!command.empty() && std::string_view("-@:+!").find(command[0]) != std::string_view::npos)
        command.remove_prefix(1);
    std::string word;
    std::size_t i = 0;
    char quote = 0;
    if (!command.empty() && (command[0] == '"' || command[0] == '\'')) {
        quote = command[0];
        i = 1;
    }
    for (; i < command.size(); ++i) {
        const char c = command[i];
        // Within quotes only the same quote ends the word, so blanks stay in it: "/opt/a b/x"
        // followed by -v gives /opt/a b/x.
        if (quote ? c == quote : (c == ' ' || c == '\t'))
            break;
        if (c == '\\' && i + 1 < command.size()) {
            // unescape returns the last index it used, and the loop's own step then moves past it.
            i = unescape(command, i + 1, word);
            continue;
        }
        // systemd expands specifiers and variables: a doubled sign stands for itself.
        if ((c == '%' || c == '$') && i + 1 < command.size() && command[i + 1] == c)
            ++i;
        word += c;
    }
    // A closing quote leaves the loop with the index still on it, so an index at the end means the
    // quote was never closed.
    if (quote && i >= command.size())
        return std::nullopt;
    if (word.empty())
        return std::nullopt;
    return word;
}

} // namespace

std::optional<std::string> unitProgram(std::string_view unitText)
{
    std::string section;
    std::optional<std::string> command;
    for (const std::string& line : logicalLines(unitText)) {
        if (line.empty())
            continue;
        if (line.front() == '[') {
            section = line;
            continue;
        }
        if (section != "[Service]")
            continue;
        const auto equals = line.find('=');
        // The whole key has to match, so ExecStartPre is passed over.
        if (equals == std::string::npos || trimmed(std::string_view(line).substr(0, equals)) != "ExecStart")
            continue;
        const std::string_view value = trimmed(std::string_view(line).substr(equals + 1));
        // An empty assignment clears the commands before it; of several, the first one runs first.
        if (value.empty())
            command.reset();
        else if (!command)
            command = std::string(value);
    }
    if (!command)
        return std::nullopt;
    return firstWord(*command);
}

bool DaemonSupervisor::launchAgentOwnsTheEngine()
{
    return launchAgentOwnsTheEngine(platform::userUnitPath(platform::kEngineLabel));
}

bool DaemonSupervisor::launchAgentOwnsTheEngine(const std::string& unitPath)
{
    std::ifstream file(unitPath, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    // An empty unit file sets the fail bit of the output stream, not the bad bit of the file. It
    // therefore passes here and gets its no from unitProgram, which finds no command.
    if (file.bad())
        return false;
    const auto program = unitProgram(text.str());
    // A unit whose program has been removed fails this test, so it does not count as owning the
    // engine.
    return program && platform::isExecutableFile(*program);
}

} // namespace pindrel
