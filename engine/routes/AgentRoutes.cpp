#include "engine/Engine.h"
#include "engine/routes/Routes.h"
#include "engine/server/ShutdownSignal.h"

#include "records/agent/AgentState.h"

#include "platform/paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace pindrel::engine {
namespace {

std::string wantsLink(const std::string& label)
{
    return platform::userUnitFolder() + "/default.target.wants/" + label + ".service";
}

/// The path as one word of a unit's command line: double-quoted with backslash escapes, and "%" and
/// "$" doubled because the service manager expands specifiers and variables there.
std::string commandWord(const std::string& path)
{
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\')
            out += std::string("\\") + ch;
        else if (c == '%' || c == '$')
            out += std::string(2, ch);
        else if (c < 0x20 || c == 0x7f)
            out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else
            out += ch;
    }
    return out + "\"";
}

/// A path as a unit setting's value: the service manager expands specifiers there too.
std::string settingPath(const std::string& path)
{
    std::string out;
    for (const char ch : path)
        out += ch == '%' ? std::string("%%") : std::string(1, ch);
    return out;
}

/// The first word of a command line, read back as `commandWord` writes it (a bare word too).
std::optional<std::string> firstCommandWord(std::string_view line)
{
    while (!line.empty() && std::string_view(" \t-@:+!").find(line.front()) != std::string_view::npos)
        line.remove_prefix(1);
    const bool quoted = !line.empty() && line.front() == '"';
    if (quoted)
        line.remove_prefix(1);
    std::string word;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted ? c == '"' : (c == ' ' || c == '\t'))
            return word.empty() ? std::nullopt : std::optional(word);
        if ((c == '%' || c == '$') && i + 1 < line.size() && line[i + 1] == c) {
            word += c;
            ++i;
        } else if (c == '\\' && i + 1 < line.size()) {
            const char e = line[++i];
            if (e == 'x' && i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1]))
                && std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
                word += static_cast<char>(std::stoi(std::string(line.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
        } else {
            word += c;
        }
    }
    if (quoted || word.empty())
        return std::nullopt;
    return word;
}

/// The program the unit's ExecStart= names: its first word.
std::optional<std::string> unitProgram(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("ExecStart="))
            return firstCommandWord(std::string_view(line.constData() + 10, static_cast<std::size_t>(line.size() - 10)));
    return std::nullopt;
}

AgentState report(const Engine& engine)
{
    AgentState s;
    s.plistPath = platform::userUnitPath(platform::kEngineLabel);
    s.installed = QFileInfo::exists(QString::fromStdString(s.plistPath));
    s.program = s.installed ? unitProgram(s.plistPath) : std::nullopt;
    s.programExists = s.program && ::access(s.program->c_str(), X_OK) == 0;
    s.bundledProgram = engine.options().executablePath;
    s.healthy = s.installed && s.programExists && QFileInfo::exists(QString::fromStdString(wantsLink(platform::kEngineLabel)));
    // Under its own unit the service manager names the unit in the environment it starts us with.
    const char* invocation = std::getenv("INVOCATION_ID");
    s.managed = s.installed && invocation && *invocation;
    s.loaded = s.managed;
    s.running = s.managed;
    if (s.managed)
        s.pid = static_cast<std::int64_t>(::getpid());
    s.logPath = platform::logsFolder() + "/engine.log";
    s.errorLogPath = platform::logsFolder() + "/engine.err.log";
    return s;
}

} // namespace

void addAgentRoutes(Engine& engine)
{
    Router& r = engine.router();

    r.add("GET", "/v1/agent", [&engine](const RouteContext&) { return Reply::json(report(engine).toJson()); });

    r.add("POST", "/v1/agent", [&engine](const RouteContext&) {
        const std::string unit = platform::userUnitPath(platform::kEngineLabel);
        QDir().mkpath(QString::fromStdString(platform::userUnitFolder() + "/default.target.wants"));
        QDir().mkpath(QString::fromStdString(platform::logsFolder()));
        const std::string text = "[Unit]\nDescription=Pindrel sync engine\n\n[Service]\nExecStart="
            + commandWord(engine.options().executablePath) + "\nRestart=on-failure\nStandardOutput=append:"
            + settingPath(platform::logsFolder() + "/engine.log") + "\nStandardError=append:"
            + settingPath(platform::logsFolder() + "/engine.err.log") + "\n\n[Install]\nWantedBy=default.target\n";
        QSaveFile file(QString::fromStdString(unit));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0
            || !file.commit())
            throw ApiFailure(500, "agent_install_failed", "The login agent could not be written to " + unit + ".");
        const std::string link = wantsLink(platform::kEngineLabel);
        ::unlink(link.c_str());
        if (::symlink(unit.c_str(), link.c_str()) != 0)
            throw ApiFailure(500, "agent_install_failed", "The login agent could not be enabled.");
        return Reply::json(report(engine).toJson());
    });

    r.add("DELETE", "/v1/agent", [](const RouteContext&) {
        ::unlink(wantsLink(platform::kEngineLabel).c_str());
        ::unlink(platform::userUnitPath(platform::kEngineLabel).c_str());
        return Reply::noContent();
    });

    r.add("POST", "/v1/agent/restart", [&engine](const RouteContext&) {
        ShutdownSignal::trigger(ShutdownSignal::After::restart);
        return Reply::json(report(engine).toJson());
    });

    r.add("POST", "/v1/agent/stop", [&engine](const RouteContext&) {
        ShutdownSignal::trigger(ShutdownSignal::After::exit);
        return Reply::json(report(engine).toJson());
    });
}

} // namespace pindrel::engine
