/*
 * Builds a throwaway world for the preferences tests and hands out the setups that the code under
 * test takes. A test first shapes the world through routes, files and flags, then asks for a
 * removal setup or a model, and afterwards reads what the doubles recorded. The setups and models
 * keep pointers and callbacks into the world, so the world must outlive them. The body helpers
 * produce the JSON that the engine's routes answer with.
 */
#pragma once
// The preferences tests' world: a fake engine with the agent, export and configuration routes, a scripted
// systemctl, a temporary home, a stepped clock, settings in a file of their own and a monitor double.

#include "features/preferences/model/PreferencesModel.h"

#include "design/kit/EngineStarts.h"
#include "platform/servicemanager/ScriptedSystemctl.h"
#include "records/agent/AgentState.h"
#include "records/exports/ExportSettings.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/RouteEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace pindrel::test {

/// The window's engine monitor as the model sees it: counts starts and whether they were held.
class StartsDouble : public EngineStarts {
public:
    int starts = 0;
    bool held = false;
    // Runs before `done`, and no longer once the starts are held.
    std::function<void()> onStart;

    // `done` runs in either case, so a caller waiting on it goes on even when starts are held; the
    // count includes held starts too.
    void startEngineThen(std::function<void()> done) override
    {
        ++starts;
        if (onStart && !held)
            onStart();
        done();
    }
    // Nothing here lifts the hold again; a test that needs it lifted resets the field.
    void holdStarts() override { held = true; }
    void holdRecovery() override { recovery.push_back("hold"); }
    void resumeRecovery() override { recovery.push_back("resume"); }

    /// "hold" and "resume", in the order they were asked for.
    std::vector<std::string> recovery;
};

// managed and loaded need both flags: installed but not running gives a healthy agent that is not
// managed, and running without being installed is not managed either.
inline AgentState agentReport(bool installed, bool running)
{
    AgentState a;
    a.installed = installed;
    a.managed = installed && running;
    a.healthy = installed;
    a.loaded = a.managed;
    a.running = running;
    // Fixed texts that do not point into the temporary home.
    a.plistPath = "/home/u/.config/systemd/user/org.pindrel.desktop.engine.service";
    a.logPath = "/home/u/.local/state/Pindrel/engine.log";
    a.errorLogPath = "/home/u/.local/state/Pindrel/engine.err.log";
    return a;
}

// The default folder stays the same whatever root is passed, so a test can tell the two apart.
inline std::string exportsBody(const std::string& root, bool chosen = true)
{
    ExportSettings s;
    s.root = root;
    s.default_ = "/home/u/Pindrel Exports";
    s.chosen = chosen;
    return s.toJson().dump();
}

// The value goes in as given, which lets a test serve a relative or unusual path.
inline std::string configBody(const std::string& stateDir)
{
    json::Json entries = json::Json::array();
    entries.push_back({{"key", "PINDREL_STATE_DIR"}, {"value", stateDir}, {"source", "env"}, {"kind", "path"}});
    return json::Json{{"config", entries}}.dump();
}

inline std::string statusBody(const std::string& epoch)
{
    return json::Json{{"engine", "idle"}, {"live_runs", 0}, {"stuck_runs", 0}, {"epoch", epoch}, {"version", "1.0"}}.dump();
}

// The order of the fields matters: systemctl and settings are built from the scripts folder, so it
// has to be declared before them.
struct PreferencesWorld {
    QTemporaryDir home;
    // Kept apart from the home, so that the settings file and the stop mark never show up among
    // the home's leftovers.
    QTemporaryDir scripts;
    RouteEngine engine;
    platform::ScriptedSystemctl systemctl{scripts.path().toStdString()};
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<QSettings> settings
        = std::make_shared<QSettings>(scripts.path() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    StartsDouble starts;
    OwnerCheckDouble owner;
    /// Records what it was asked to show.
    class RecordingReveal : public platform::FileReveal {
    public:
        // Keeps a reference, so the list has to outlive this object.
        explicit RecordingReveal(std::vector<std::string>& into) : into_(into) {}
        bool reveal(const QStringList& paths) override
        {
            for (const QString& path : paths)
                into_.push_back(path.toStdString());
            return true;
        }

    private:
        std::vector<std::string>& into_;
    };
    std::vector<std::string> revealed;
    // Read when the key is to be deleted, not when the setup is made, so a test may change it in
    // between.
    bool keyDeleted = true;
    QStringList trashed;

    // The answers of a quiet engine. A test routes the same method and path again to replace one.
    PreferencesWorld()
    {
        engine.route("GET /v1/agent", 200, agentReport(false, false).toJson().dump());
        engine.route("GET /v1/exports/settings", 200, exportsBody("/elsewhere/exports"));
        // No entries, which leaves the removal plan with the default state folder.
        engine.route("GET /v1/config", 200, json::Json{{"config", json::Json::array()}}.dump());
        // With this error the removal does not take the engine for a running one, and tests can
        // delete data through it. Routing a 200 here makes the engine count as still answering.
        engine.route("GET /v1/status", 404, apiError("no status here"));
    }

    QString homePath() const { return home.path(); }
    /// Outside the home, whose leftovers the removal tests count.
    std::string stopMarkPath() const { return scripts.path().toStdString() + "/engine-stopped"; }

    // The app and childEngineRuns are left for the test to set. The callbacks capture this world,
    // so a setup must not be used after it is gone.
    RemovalSetup removalSetup()
    {
        RemovalSetup setup;
        setup.home = home.path();
        setup.serviceManager = systemctl.manager(std::chrono::seconds(10));
        setup.deleteDataKey = [this] { return keyDeleted; };
        setup.moveToTrash = [this](const QString& path) -> std::optional<QString> {
            trashed << path;
            // No value means that the move worked. The path stays on disk.
            return std::nullopt;
        };
        // Short steps, so that waiting for an engine to stop costs the tests little.
        setup.stopStep = std::chrono::milliseconds(5);
        return setup;
    }

    PreferencesSetup setup()
    {
        PreferencesSetup s;
        s.clock = clock;
        s.settings = settings;
        MenuBarHelper::Setup menuBar;
        menuBar.unitPath = (home.path() + QStringLiteral("/.config/systemd/user/org.pindrel.desktop.menubar.service")).toStdString();
        // No bundled helper, and below no application counts as running.
        menuBar.bundled = std::nullopt;
        menuBar.serviceManager = systemctl.manager(std::chrono::seconds(10));
        menuBar.runningApplications = std::make_shared<platform::RunningApplicationsDouble>([](const std::string&) { return false; });
        s.menuBar = menuBar;
        s.removal = removalSetup();
        s.reveal = std::make_shared<RecordingReveal>(revealed);
        s.stopMarkPath = stopMarkPath();
        return s;
    }

    // The setup goes in before the client and the project. The model gets plain pointers to starts
    // and owner, which this world keeps.
    std::unique_ptr<PreferencesModel> model(DaemonClient client, const QString& project = QStringLiteral("p1"))
    {
        auto m = std::make_unique<PreferencesModel>();
        m->replaceSetup(setup());
        m->setClient(std::move(client));
        m->setProject(project);
        m->setEngineStarts(&starts);
        m->setOwnerCheck(&owner);
        return m;
    }
    std::unique_ptr<PreferencesModel> model() { return model(engine.client()); }

    /// Makes a folder (and its parents) under the home; answers its path.
    QString folder(const QString& relative) const
    {
        const QString path = home.path() + QLatin1Char('/') + relative;
        QDir().mkpath(path);
        return path;
    }
    // Creates the parent folders too, so a test need not call folder first. An existing file is
    // overwritten.
    void file(const QString& relative, const QByteArray& content = "x") const
    {
        const QString path = home.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }
};

/// A client to a socket that nobody listens on: the engine is down.
inline DaemonClient downClient(const QTemporaryDir& dir)
{
    // No socket is ever created at this path, so connecting fails.
    return DaemonClient((dir.path() + QStringLiteral("/nobody.sock")).toStdString(), std::chrono::seconds(2));
}

} // namespace pindrel::test
