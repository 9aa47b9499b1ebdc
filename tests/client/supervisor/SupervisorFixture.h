#pragma once
// A temporary world for supervisor tests: a fake engine socket that answers only once a flag file
// exists, a scripted systemctl, a unit folder, a logs folder and fake engine programs as shell scripts.

#include "client/supervisor/DaemonSupervisor.h"
#include "platform/servicemanager/ScriptedSystemctl.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/ProjectPrinters.h"
#include "tests/support/WaitUntil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pindrel::test {

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string readText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline bool fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

inline const std::string kStatusBody =
    R"({"engine":"idle","epoch":"e1","version":"1.0.0","live_runs":0,"stuck_runs":0})";

/// Writes a shell script and makes it executable.
inline std::string writeScript(const std::string& path, const std::string& body)
{
    writeText(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0700);
    return path;
}

/// A process that exists and has not been reaped by anyone (a zombie still counts).
inline bool processExists(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

class SupervisorFixture : public ::testing::Test {
protected:
    SupervisorFixture() : systemctl_(folder("bin"))
    {
        // The fake engine answers only once "up" exists: the moment a started engine would be ready.
        engine_.setHandler([up = path("up")](const ReceivedRequest&) {
            if (!fileExists(up))
                return ScriptedReply{FakeEngine::reply(503, "{}")};
            return ScriptedReply{FakeEngine::reply(200, kStatusBody)};
        });
    }

    ~SupervisorFixture() override
    {
        // Fake engines that were left running by design.
        std::istringstream pids(readText(path("pids")));
        for (pid_t pid = 0; pids >> pid;)
            ::kill(pid, SIGKILL);
    }

    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    std::string folder(const std::string& name) const
    {
        ::mkdir(path(name).c_str(), 0700);
        return path(name);
    }

    /// The child engine's shell body; it records its pid so the test can end it.
    std::string engineProgram(const std::string& body)
    {
        return writeScript(path("pindreld"), "echo $$ >>'" + path("pids") + "'\ntouch '" + path("child-ran") + "'\n" +
                                                 body);
    }
    /// A program that comes up: the engine answers from then on.
    std::string answeringEngine() { return engineProgram("echo ready\ntouch '" + path("up") + "'\nexec sleep 30"); }

    /// A unit file whose ExecStart names `program`: the login agent owns the engine.
    void installUnit(const std::string& program)
    {
        writeText(unitPath(), "[Unit]\nDescription=engine\n\n[Service]\nExecStart=" + program +
                                  "\nRestart=always\n\n[Install]\nWantedBy=default.target\n");
    }
    std::string unitPath() const { return path("org.pindrel.desktop.engine.service"); }

    SupervisorSetup setup(std::chrono::duration<double> jobAppearsWithin = std::chrono::milliseconds(300))
    {
        SupervisorSetup s;
        s.unitPath = unitPath();
        s.logsFolder = path("state/Pindrel");
        s.serviceManager = systemctl_.manager(std::chrono::seconds(10));
        s.jobAppearsWithin = jobAppearsWithin;
        s.stopMarkPath = stopMarkPath();
        return s;
    }

    DaemonSupervisor supervisor(std::optional<std::string> executable)
    {
        if (!executable)
            executable = path("no-such-engine");
        return DaemonSupervisor(DaemonClient(engine_.path(), std::chrono::seconds(2)), executable, setup());
    }

    std::string stopMarkPath() const { return path("data/engine-stopped"); }
    void engineIsUp() const { writeText(path("up"), ""); }
    bool childRan() const { return fileExists(path("child-ran")); }
    /// Waits until a launched child has recorded itself, so that the test can end it.
    bool waitForChild() const
    {
        return waitUntil([this] { return fileExists(path("pids")); });
    }
    std::string errLog() const { return readText(path("state/Pindrel/engine.err.log")); }

    QTemporaryDir dir_;
    FakeEngine engine_;
    platform::ScriptedSystemctl systemctl_;
};

} // namespace pindrel::test
