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
        const bool comment = !line.empty() && (line[0] == '#' || line[0] == ';');
        if (!comment) {
            if (!line.empty() && line.back() == '\\') {
                current += std::string(line.substr(0, line.size() - 1)) + " ";
            } else {
                current += std::string(line);
                lines.push_back(std::move(current));
                current.clear();
            }
        }
        if (feed == std::string_view::npos)
            break;
        from = feed + 1;
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

std::optional<std::string> firstWord(std::string_view command)
{
    command = trimmed(command);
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
        if (quote ? c == quote : (c == ' ' || c == '\t'))
            break;
        if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
            continue;
        }
        word += c;
    }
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
    if (file.bad())
        return false;
    const auto program = unitProgram(text.str());
    return program && platform::isExecutableFile(*program);
}

} // namespace pindrel
