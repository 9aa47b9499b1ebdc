// The preferences model against the real stand-in engine in a temporary home: change the export folder,
// stop and start the engine, then remove Pindrel with its data. Afterwards no engine runs and nothing of
// ours is left but the exports.
#include "tests/features/preferences/support/PreferencesFixture.h"

#include "client/projects/ProjectRoutes.h"
#include "client/status/StatusRoutes.h"
#include "tests/support/WaitUntil.h"

#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Runs a real engine process against one temporary home and drives it through the preferences
// model, each step building on the last: new export folder, stop, start again, removal with data.
// EngineInHome owns the process and derives the state folder and socket from the home, so the test
// and the model talk to the same engine. The world supplies the model, the stepped clock and the
// start hook, which the test points back at EngineInHome::start. The order matters: the removal
// checks rely on the export folder chosen earlier and on a start count of one.
class EngineInHome {
public:
    explicit EngineInHome(QString home) : home_(std::move(home)) {}
    ~EngineInHome()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(pindrel::test::kWaitLimitMs);
        }
    }
    QString stateFolder() const { return home_ + QStringLiteral("/.local/share/org.pindrel.desktop"); }
    std::string socketPath() const { return (stateFolder() + QStringLiteral("/pindreld.sock")).toStdString(); }
    DaemonClient client() const { return DaemonClient(socketPath(), std::chrono::seconds(5)); }

    /// Starts the engine with its state in the home's default folder; true once it answers.
    bool start()
    {
        // Only HOME is replaced in a copy of the caller's environment. PINDREL_STATE_DIR is taken
        // out so that a value set in the developer's shell cannot send the state somewhere other
        // than this home.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home_);
        env.remove(QStringLiteral("PINDREL_STATE_DIR"));
        process_.setProcessEnvironment(env);
        process_.start(QStringLiteral(PINDREL_ENGINE_BINARY), {QStringLiteral("--socket"), QString::fromStdString(socketPath())});
        if (!process_.waitForStarted(pindrel::test::kWaitLimitMs))
            return false;
        // A started process may not be listening on its socket yet, so the status is asked again
        // and again, and a throw counts as "not yet".
        return waitUntil([&] {
            try {
                status(client());
                return true;
            } catch (...) {
                return false;
            }
        });
    }
    bool running() const { return process_.state() != QProcess::NotRunning; }

private:
    QString home_;
    QProcess process_;
};

TEST(PreferencesEndToEnd, ExportFolderStopStartAndRemovalWithData)
{
    PreferencesWorld world;
    EngineInHome engine(world.homePath());
    ASSERT_TRUE(engine.start());
    const DaemonProject project = createProject(engine.client(), "Warehouse");
    auto model = world.model(engine.client(), QString::fromStdString(project.id));
    // A failed ASSERT_TRUE leaves only this lambda, not the test, so the running() check after the
    // start is still needed.
    world.starts.onStart = [&] { ASSERT_TRUE(engine.start()); };

    QSignalSpy loaded(model.get(), &PreferencesModel::loaded);
    model->load();
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    ASSERT_EQ(model->agentPanel()->engineAnswering(), true);
    EXPECT_EQ(model->agentPanel()->unattendedSection(), "agent");

    // The spy is made before the action, so a finish signalled at once is still counted. Each
    // round waits in real time for the finish or for a pending alarm, then moves the clock by 100
    // ms, so the model's own waits cost no real time.
    auto run = [&](const std::function<void()>& action) {
        QSignalSpy finished(model.get(), &PreferencesModel::actionFinished);
        action();
        while (finished.isEmpty()) {
            waitUntil([&] { return !finished.isEmpty() || world.clock->pendingAlarms() > 0; });
            world.clock->advance(std::chrono::milliseconds(100));
        }
    };

    const QString exports = world.folder(QStringLiteral("My Exports"));
    run([&] { model->exportPanel()->setExportRoot(exports); });
    EXPECT_EQ(model->note(), QStringLiteral("Exports will go to ") + exports + QLatin1Char('.'));
    EXPECT_FALSE(model->error()) << model->errorText().toStdString();

    run([&] { model->agentPanel()->stopEngine(); });
    EXPECT_EQ(model->note(), QStringLiteral("The engine is stopped. Nothing will run until it is started again."));
    // No longer answering and having exited are two different moments. The process must be gone
    // before the same QProcess can be started again.
    ASSERT_TRUE(waitUntil([&] { return !engine.running(); }));

    run([&] { model->agentPanel()->startEngine(); });
    EXPECT_EQ(model->note(), QStringLiteral("The engine is running."));
    EXPECT_EQ(world.starts.starts, 1);
    ASSERT_TRUE(engine.running());

    model->load();
    // The spy has counted since the first load, hence 2. This read goes to the restarted engine,
    // so the chosen folder has to outlive the stop.
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 2; }));
    ASSERT_TRUE(model->removalPanel()->removal());
    EXPECT_EQ(model->removalPanel()->removal()->exportRoot, exports);
    EXPECT_EQ(model->removalPanel()->removal()->stateDirectory, engine.stateFolder());
    EXPECT_FALSE(model->removalPanel()->removal()->exportsAtRisk);

    // Gives the removal something to spare, so that the final listing can tell kept exports from
    // deleted ones.
    QFile kept(exports + QStringLiteral("/kept.csv"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    run([&] { model->removalPanel()->removePindrel(true); });
    EXPECT_TRUE(world.starts.held);
    const QStringList lines = model->removalPanel()->removedLines();
    EXPECT_TRUE(lines.contains("Stopped the engine.")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Deleted connections, plans, schedules and history.")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Left your exports alone, in ") + exports + QLatin1Char('.')));

    // No engine runs, and none was started again.
    ASSERT_TRUE(waitUntil([&] { return !engine.running(); }));
    EXPECT_EQ(world.starts.starts, 1);
    // What is left in the home: the exports, and no file of ours.
    QStringList files;
    // Hidden is needed because the state folder lies under .local, and System because a leftover
    // socket is not a regular file. Empty folders are not listed.
    QDirIterator it(world.homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(world.homePath().size());
    EXPECT_EQ(files, QStringList{"/My Exports/kept.csv"}) << files.join('\n').toStdString();
}

} // namespace
} // namespace pindrel::test
