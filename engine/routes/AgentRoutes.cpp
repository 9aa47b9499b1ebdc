/*
 * Installs, removes and reports on the engine as a systemd user service that starts at login.
 * Installing writes a unit file naming this executable, then has systemctl reload and enable it,
 * and a failed first install removes its files again. Reports join what is on disk with what
 * systemctl answers, and every route here except removal replies with one. commandWord and
 * firstCommandWord are a pair: a path written by the first must read back unchanged through the
 * second. Nothing is remembered between requests.
 */
#include "engine/Engine.h"
#include "engine/routes/Routes.h"
#include "engine/server/ShutdownSignal.h"

#include "records/agent/AgentState.h"

#include "platform/paths/Paths.h"
#include "platform/servicemanager/ServiceManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace pindrel::engine {
namespace {

// The link systemd makes when it enables a unit wanted by default.target, so this path must agree
// with the WantedBy line written at install.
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
        // Plain char may be signed. Without the cast, a UTF-8 byte above 0x7f could be negative,
        // pass the control-character test and index the hex digits out of range.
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
    // No quotes or backslashes are added here, unlike in a command word: /data/50%/x becomes
    // /data/50%%/x.
    std::string out;
    for (const char ch : path)
        out += ch == '%' ? std::string("%%") : std::string(1, ch);
    return out;
}

/// The first word of a command line, read back as `commandWord` writes it (a bare word too).
std::optional<std::string> firstCommandWord(std::string_view line)
{
    // Steps over blanks and the prefix characters systemd allows before the program, such as "-"
    // or "@", which are not part of its path.
    while (!line.empty() && std::string_view(" \t-@:+!").find(line.front()) != std::string_view::npos)
        line.remove_prefix(1);
    const bool quoted = !line.empty() && line.front() == '"';
    if (quoted)
        line.remove_prefix(1);
    std::string word;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A quoted word ends at its closing quote and may contain blanks; a bare one ends at the
        // first blank. An empty word counts as no program.
        if (quoted ? c == '"' : (c == ' ' || c == '\t'))
            return word.empty() ? std::nullopt : std::optional(word);
        // Undoes the doubling done by commandWord: "%%" gives one "%". A single "%" or "$" is kept
        // as it stands.
        if ((c == '%' || c == '$') && i + 1 < line.size() && line[i + 1] == c) {
            word += c;
            ++i;
        } else if (c == '\\' && i + 1 < line.size()) {
            const char e = line[++i];
            // Needs two hex digits after the "x": for \x09 the value is 9 and the index moves past
            // both digits. Without them the "x" is taken as an ordinary letter.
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
    // The line ended without a terminator. That is normal for a bare word with no arguments, but a
    // quoted word lacks its closing quote and is rejected.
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
    // Takes the first line that begins with the key; 10 is the length of "ExecStart=".
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("ExecStart="))
            return firstCommandWord(std::string_view(line.constData() + 10, static_cast<std::size_t>(line.size() - 10)));
    return std::nullopt;
}

/// The user's service manager; PINDREL_SYSTEMCTL (an absolute path) names another systemctl, for tests.
platform::ServiceManager serviceManager()
{
    const char* program = std::getenv("PINDREL_SYSTEMCTL");
    // A relative or empty value is ignored and the standard systemctl is used.
    const std::string path = program && *program == '/' ? program : platform::ServiceManager::kSystemctl;
    return platform::ServiceManager(path, std::chrono::seconds(10));
}

/// The unit as the service manager sees it; all empty when it cannot be asked.
struct UnitReport {
    std::string loadState;
    std::string activeState;
    std::string subState;
    std::string unitFileState;
    std::int64_t mainPid = 0;
};

UnitReport askServiceManager(const platform::ServiceManager& manager)
{
    const platform::ServiceRun run = manager.run(
        {"show", "--property=LoadState,ActiveState,SubState,UnitFileState,MainPID",
         platform::ServiceManager::unitName(platform::kEngineLabel)});
    UnitReport unit;
    // Leaves every field empty and the PID at 0, so the report shows the service as neither
    // loaded, running nor healthy, although it may still be installed.
    if (run.status != 0)
        return unit;
    for (const QString& line : QString::fromStdString(run.output).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        // Takes everything after the first "=", so a value that itself contains "=" stays whole.
        const std::string value = line.section(QLatin1Char('='), 1).trimmed().toStdString();
        if (key == QLatin1String("LoadState"))
            unit.loadState = value;
        else if (key == QLatin1String("ActiveState"))
            unit.activeState = value;
        else if (key == QLatin1String("SubState"))
            unit.subState = value;
        else if (key == QLatin1String("UnitFileState"))
            unit.unitFileState = value;
        else if (key == QLatin1String("MainPID"))
            unit.mainPid = std::strtoll(value.c_str(), nullptr, 10);
    }
    return unit;
}

/// What is installed (the unit file) and what the service manager says of it: never more than it says.
AgentState report(const Engine& engine, const platform::ServiceManager& manager)
{
    AgentState s;
    s.plistPath = platform::userUnitPath(platform::kEngineLabel);
    s.installed = QFileInfo::exists(QString::fromStdString(s.plistPath));
    s.program = s.installed ? unitProgram(s.plistPath) : std::nullopt;
    // True only if this user may execute the file; a program that exists without that permission
    // does not count.
    s.programExists = s.program && ::access(s.program->c_str(), X_OK) == 0;
    s.bundledProgram = engine.options().executablePath;
    // With no unit file systemctl is not asked at all, and the empty report makes the remaining
    // flags false.
    const UnitReport unit = s.installed ? askServiceManager(manager) : UnitReport{};
    s.loaded = unit.loadState == "loaded";
    s.running = s.loaded && unit.activeState == "active" && unit.subState == "running";
    // Only an enabled unit is started at login.
    s.healthy = s.installed && s.programExists && s.loaded
        && (unit.unitFileState == "enabled" || unit.unitFileState == "enabled-runtime");
    // The service may be running as another process while this engine was started by hand. Only
    // when the main PID equals this process's own is this engine the one systemd manages.
    s.managed = s.running && unit.mainPid == static_cast<std::int64_t>(::getpid());
    if (s.running && unit.mainPid > 0)
        s.pid = unit.mainPid;
    s.logPath = platform::logsFolder() + "/engine.log";
    s.errorLogPath = platform::logsFolder() + "/engine.err.log";
    return s;
}

/// A failed systemctl call as the reply's message, in systemctl's own words.
[[noreturn]] void refuse(const std::string& what, const platform::ServiceRun& run)
{
    std::string words = run.output;
    // With no output to quote, tells a systemctl that ran and failed from one that could not be
    // launched.
    if (words.empty())
        words = run.launched ? "systemctl exited " + std::to_string(run.status) + "." : "systemctl could not run.";
    throw ApiFailure(500, "agent_install_failed", what + ": " + words);
}

} // namespace

void addAgentRoutes(Engine& engine)
{
    Router& r = engine.router();

    r.add("GET", "/v1/agent",
          [&engine](const RouteContext&) { return Reply::json(report(engine, serviceManager()).toJson()); });

    r.add("POST", "/v1/agent", [&engine](const RouteContext&) {
        const platform::ServiceManager manager = serviceManager();
        const std::string unit = platform::userUnitPath(platform::kEngineLabel);
        const std::string link = wantsLink(platform::kEngineLabel);
        // Must be read before the unit is written; afterwards the file would always exist and a
        // failed first install would not be taken back.
        const bool hadUnit = QFileInfo::exists(QString::fromStdString(unit));
        // Both folders have to exist beforehand: the unit is saved into the first, and the service
        // appends its logs in the second.
        QDir().mkpath(QString::fromStdString(platform::userUnitFolder()));
        QDir().mkpath(QString::fromStdString(platform::logsFolder()));
        // The executable is quoted as a command word, while the log paths follow the simpler rules
        // for settings. Restart=on-failure brings the engine back after a failure, not after a
        // clean exit.
        const std::string text = "[Unit]\nDescription=Pindrel sync engine\n\n[Service]\nExecStart="
            + commandWord(engine.options().executablePath) + "\nRestart=on-failure\nStandardOutput=append:"
            + settingPath(platform::logsFolder() + "/engine.log") + "\nStandardError=append:"
            + settingPath(platform::logsFolder() + "/engine.err.log") + "\n\n[Install]\nWantedBy=default.target\n";
        // QSaveFile replaces the unit only on commit, so a failed write leaves an earlier unit as
        // it was.
        QSaveFile file(QString::fromStdString(unit));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0
            || !file.commit())
            throw ApiFailure(500, "agent_install_failed", "The login agent could not be written to " + unit + ".");
        // Registered only once systemd has it: a unit it cannot load is taken back, so that nothing claims
        // to start the engine at login.
        const auto takeBack = [&] {
            // Only a first install is undone; a unit that was there before is not deleted.
            if (!hadUnit) {
                ::unlink(link.c_str());
                ::unlink(unit.c_str());
            }
        };
        // Reloading comes first so that systemd reads the new file before it is asked to enable
        // it.
        if (const platform::ServiceRun reload = manager.run({"daemon-reload"}); reload.status != 0) {
            takeBack();
            refuse("systemd could not load the login agent", reload);
        }
        const std::string name = platform::ServiceManager::unitName(platform::kEngineLabel);
        if (const platform::ServiceRun enable = manager.run({"enable", name}); enable.status != 0) {
            takeBack();
            refuse("systemd could not enable the login agent", enable);
        }
        // Enabling only arranges the start at login, and nothing here starts the service, so the
        // reply may show it installed and healthy but not running.
        return Reply::json(report(engine, manager).toJson());
    });

    // The results of disabling and deleting are not looked at, so removing an agent that is not
    // installed also answers with no content.
    r.add("DELETE", "/v1/agent", [](const RouteContext&) {
        // Disabled through systemd when it can be reached; the files go either way, which is what a login reads.
        serviceManager().run({"disable", platform::ServiceManager::unitName(platform::kEngineLabel)});
        ::unlink(wantsLink(platform::kEngineLabel).c_str());
        ::unlink(platform::userUnitPath(platform::kEngineLabel).c_str());
        return Reply::noContent();
    });

    // Shutdown is requested before the report is made, so the reply shows the service as systemctl
    // describes it at that moment, not after the restart.
    r.add("POST", "/v1/agent/restart", [&engine](const RouteContext&) {
        ShutdownSignal::trigger(ShutdownSignal::After::restart);
        return Reply::json(report(engine, serviceManager()).toJson());
    });

    r.add("POST", "/v1/agent/stop", [&engine](const RouteContext&) {
        ShutdownSignal::trigger(ShutdownSignal::After::exit);
        return Reply::json(report(engine, serviceManager()).toJson());
    });
}

} // namespace pindrel::engine
