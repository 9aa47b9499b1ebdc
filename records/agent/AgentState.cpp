/*
 * Carries the engine's login-agent report between JSON and a plain record, and tells whether the
 * agent starts a program other than the bundled one. fromJson() and toJson() use the same keys in
 * the same order, so a key changed in one must change in the other. pointsElsewhere() works only
 * on fields already read and does not look at the disk.
 */
#include "records/agent/AgentState.h"

#include <QString>

namespace pindrel {

bool AgentState::pointsElsewhere() const
{
    // Without both paths there is nothing to compare, so a missing one counts as no mismatch.
    if (!installed || !program || !bundledProgram)
        return false;
    // Decomposing both texts makes "é" as one code point equal to "e" plus a combining accent.
    // Letter case and extra slashes still count as differences.
    const QString a = QString::fromStdString(*program).normalized(QString::NormalizationForm_D);
    const QString b = QString::fromStdString(*bundledProgram).normalized(QString::NormalizationForm_D);
    return a != b;
}

// The engine's key order, which decides which key a failure names first.
AgentState AgentState::fromJson(const json::Object& o)
{
    AgentState s;
    s.installed = o.req<bool>("installed");
    s.managed = o.req<bool>("managed");
    s.healthy = o.req<bool>("healthy");
    s.loaded = o.req<bool>("loaded");
    s.running = o.req<bool>("running");
    s.pid = o.opt<std::int64_t>("pid");
    s.program = o.opt<std::string>("program");
    s.plistPath = o.req<std::string>("plist_path");
    s.programExists = o.req<bool>("program_exists");
    s.bundledProgram = o.opt<std::string>("bundled_program");
    s.logPath = o.req<std::string>("log_path");
    s.errorLogPath = o.req<std::string>("error_log_path");
    s.lastExitStatus = o.opt<std::int64_t>("last_exit_status");
    return s;
}

json::Json AgentState::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "installed", installed);
    json::put(j, "managed", managed);
    json::put(j, "healthy", healthy);
    json::put(j, "loaded", loaded);
    json::put(j, "running", running);
    json::put(j, "pid", pid);
    json::put(j, "program", program);
    json::put(j, "plist_path", plistPath);
    json::put(j, "program_exists", programExists);
    json::put(j, "bundled_program", bundledProgram);
    json::put(j, "log_path", logPath);
    json::put(j, "error_log_path", errorLogPath);
    json::put(j, "last_exit_status", lastExitStatus);
    return j;
}

} // namespace pindrel
