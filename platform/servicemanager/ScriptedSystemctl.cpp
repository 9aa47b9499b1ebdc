/*
 * Stands in for systemctl with a generated shell script, and keeps all shared state as files in
 * one folder. The constructor writes the script; each run appends its arguments to `calls`, raises
 * the number in `count.<verb>` and sources `answer.<verb>` if that exists. The C++ side writes the
 * answers and reads the calls back. Nothing is cached, so an answer may be set or replaced between
 * two runs.
 */
#include "platform/servicemanager/ScriptedSystemctl.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pindrel::platform {
namespace {

// Single quotes keep the shell from expanding anything, but cannot hold a quote themselves. Each
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

ScriptedSystemctl::ScriptedSystemctl(std::string folder)
    : folder_(std::move(folder)), program_(folder_ + "/systemctl")
{
    // Arguments are recorded one per line between call markers, so any text survives.
    const std::string script = "#!/bin/sh\n"
                               "dir=" + shellQuoted(folder_) + "\n"
                               "echo '>call' >>\"$dir/calls\"\n"
                               "verb=\n"
                               "for argument in \"$@\"; do\n"
                               "  printf '%s\\n' \"$argument\" >>\"$dir/calls\"\n"
                               "  case \"$argument\" in -*) ;; *) [ -z \"$verb\" ] && verb=$argument ;; esac\n"
                               "done\n"
                               "N=$(cat \"$dir/count.$verb\" 2>/dev/null || echo 0)\n"
                               "N=$((N + 1))\n"
                               "echo \"$N\" >\"$dir/count.$verb\"\n"
                               "if [ -f \"$dir/answer.$verb\" ]; then . \"$dir/answer.$verb\"; exit $?; fi\n"
                               "if [ \"$verb\" = show ]; then\n"
                               "  " + showLines("not-found", "inactive", "dead") + "\n"
                               "fi\n"
                               "exit 0\n";
    // The answer file is sourced, so the status of its last command becomes the script's exit
    // status. The file is created without execute permission, hence the chmod.
    writeFile(program_, script);
    ::chmod(program_.c_str(), 0700);
}

// Replaces an earlier answer for the verb but leaves its count alone, so $N goes on from the
// previous calls.
void ScriptedSystemctl::answer(const std::string& verb, const std::string& shell) const
{
    writeFile(folder_ + "/answer." + verb, shell + "\n");
}

std::string ScriptedSystemctl::showLines(const std::string& load, const std::string& active, const std::string& sub)
{
    return "printf 'LoadState=%s\\nActiveState=%s\\nSubState=%s\\n' " + shellQuoted(load) + " " + shellQuoted(active) + " " +
           shellQuoted(sub);
}

std::vector<std::vector<std::string>> ScriptedSystemctl::calls() const
{
    std::vector<std::vector<std::string>> result;
    std::ifstream file(folder_ + "/calls");
    std::string line;
    while (std::getline(file, line)) {
        if (line == ">call")
            result.emplace_back();
        else if (!result.empty())
            result.back().push_back(line);
    }
    return result;
}

// Picks the verb by the script's own rule: `--user daemon-reload` gives "daemon-reload". A call
// without a verb adds an empty string, which keeps the indexes in step with calls().
std::vector<std::string> ScriptedSystemctl::verbs() const
{
    std::vector<std::string> result;
    for (const auto& call : calls()) {
        std::string verb;
        for (const auto& argument : call) {
            if (!argument.empty() && argument[0] != '-') {
                verb = argument;
                break;
            }
        }
        result.push_back(verb);
    }
    return result;
}

} // namespace pindrel::platform
