// The preferences model against a fake engine, a scripted systemctl, a temporary home and a stepped clock.
#include "tests/features/preferences/support/PreferencesFixture.h"
#include "tests/features/preferences/support/MonitorDouble.h"

#include "client/supervisor/StopMark.h"

#include "tests/support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Drives the preferences model through its loads and actions against doubles and checks the notes,
// errors and requests that come out. The fake engine answers routes with a scripted status and
// body, and setting a route again midway changes what the model meets next. Loads are awaited by
// signal, while waits inside an action go by the fake clock, which the action helper steps, so ten
// seconds pass quickly. Worlds are not shared between tests, but several tests keep one model
// across actions to see what a later refusal leaves in place. This helper makes its spy before
// loading, so it counts that load alone.
void loadAndWait(PreferencesModel& model)
{
    QSignalSpy loaded(&model, &PreferencesModel::loaded);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
}

/// Starts an action and steps the clock through its waits until it ends.
void runAction(PreferencesModel& model, FakeClock& clock, const std::function<void()>& action,
               const std::function<void()>& betweenSteps = {})
{
    // Made before the action, so that an action which ends at once is still seen to finish.
    QSignalSpy finished(&model, &PreferencesModel::actionFinished);
    action();
    while (finished.isEmpty()) {
        // Waits in real time until the action has ended or is waiting on the clock. Stepping only
        // with an alarm pending keeps the clock from running ahead of requests still under way. A
        // timeout leaves the helper instead of looping for ever.
        ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty() || clock.pendingAlarms() > 0; }));
        // Leaves before the clock is stepped, so an action that never waits ends with the time
        // unchanged. The refused restart below depends on this.
        if (!finished.isEmpty())
            break;
        // Runs while the action waits on the clock, which lets a test change the engine between
        // two of the action's looks at it.
        if (betweenSteps)
            betweenSteps();
        clock.advance(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(model.busy());
}

// Leaves out the status requests, so that a check on the order of the others does not depend on
// when or how often the status was asked.
std::vector<std::string> withoutStatus(const std::vector<std::string>& sent)
{
    std::vector<std::string> out;
    for (const auto& s : sent)
        if (s != "GET /v1/status")
            out.push_back(s);
    return out;
}

TEST(PreferencesLoad, ReadsTheAgentThenExportsThenThePlan)
{
    PreferencesWorld world;
    world.engine.route("GET /v1/agent", 200, agentReport(true, true).toJson().dump());
    auto model = world.model();
    loadAndWait(*model);
    // The whole list is compared, so an extra request fails as surely as a wrong order. The p1 is
    // the project the world uses when a test names none.
    EXPECT_EQ(world.engine.sent(), (std::vector<std::string>{"GET /v1/agent", "GET /v1/exports/settings?project=p1",
                                                             "GET /v1/config"}));
    EXPECT_EQ(model->agentPanel()->engineAnswering(), true);
    EXPECT_EQ(model->agentPanel()->unattendedSection(), "agent");
    EXPECT_EQ(model->exportPanel()->exportFacts().value("root").toString(), "/elsewhere/exports");
    ASSERT_TRUE(model->removalPanel()->removal());
    EXPECT_EQ(model->removalPanel()->removal()->exportRoot, QStringLiteral("/elsewhere/exports"));
    EXPECT_FALSE(model->menuBarPanel()->showing());
    EXPECT_FALSE(model->error());
}

TEST(PreferencesLoad, AnEngineThatIsDownIsNoError)
{
    PreferencesWorld world;
    // The empty project id makes the model fall back to "default".
    auto model = world.model(downClient(world.scripts), QString());
    EXPECT_EQ(model->project(), "default");
    loadAndWait(*model);
    EXPECT_FALSE(model->agentPanel()->agent());
    EXPECT_EQ(model->agentPanel()->engineAnswering(), false);
    EXPECT_EQ(model->agentPanel()->unattendedSection(), "stopped");
    EXPECT_FALSE(model->error());
    EXPECT_FALSE(model->exportPanel()->exports());
    // A removal plan is made even with no engine, but its export folder stays empty, because that
    // is read from the engine.
    ASSERT_TRUE(model->removalPanel()->removal());
    EXPECT_FALSE(model->removalPanel()->removal()->exportRoot);
}

TEST(PreferencesLoad, ARefusedAgentReadShowsTheEngineAndKeepsWhatWasKnown)
{
    PreferencesWorld world;
    world.engine.route("GET /v1/agent", 500, apiError("The agent report is broken."));
    auto model = world.model();
    loadAndWait(*model);
    EXPECT_EQ(model->error(), QStringLiteral("The agent report is broken."));
    EXPECT_FALSE(model->agentPanel()->engineAnswering());
    // A refusal does not settle how the engine stands, so the section is still "asking", where an
    // engine that is down gives "stopped".
    EXPECT_EQ(model->agentPanel()->unattendedSection(), "asking");

    world.engine.route("GET /v1/agent", 200, agentReport(true, false).toJson().dump());
    loadAndWait(*model);
    EXPECT_FALSE(model->error());
    // After one good read, a refused one changes only the error. The earlier report and the
    // earlier answer about the engine both stay.
    world.engine.route("GET /v1/agent", 500, apiError("Refused again."));
    loadAndWait(*model);
    EXPECT_EQ(model->error(), QStringLiteral("Refused again."));
    EXPECT_EQ(model->agentPanel()->engineAnswering(), true);
    EXPECT_EQ(model->agentPanel()->agent(), agentReport(true, false));
}

TEST(PreferencesLoad, TheEngineDownWordingOfActions)
{
    PreferencesWorld world;
    auto model = world.model(downClient(world.scripts));
    // An action treats a dead engine differently from a load: the load takes it as a state and
    // sets no error, while the action has to say why it did nothing.
    runAction(*model, *world.clock, [&] { model->exportPanel()->setExportRoot("/x"); });
    EXPECT_EQ(model->error(), QStringLiteral("The engine is not answering. It may still be starting."));
}

TEST(PreferencesActions, ExportRootNotesAndFailures)
{
    PreferencesWorld world;
    auto model = world.model();
    world.engine.route("PUT /v1/exports/settings", 200, exportsBody("/data/my exports"));
    // The chosen folder arrives as a file URL and has to reach the engine as a bare path, with no
    // scheme and with its space as it is.
    runAction(*model, *world.clock, [&] { model->exportPanel()->setExportFolder(QUrl::fromLocalFile("/data/my exports")); });
    EXPECT_EQ(world.engine.lastBody("PUT /v1/exports/settings"), json::Json({{"root", "/data/my exports"}}));
    EXPECT_EQ(model->note(), QStringLiteral("Exports will go to /data/my exports."));
    // The note follows what was asked for. The route still answers with "/data/my exports", yet an
    // empty root is reported as the default folder.
    runAction(*model, *world.clock, [&] { model->exportPanel()->setExportRoot(""); });
    EXPECT_EQ(model->note(), QStringLiteral("Exports go to the default folder again."));
    world.engine.route("PUT /v1/exports/settings", 400, apiError("That folder cannot be written."));
    runAction(*model, *world.clock, [&] { model->exportPanel()->setExportRoot("/root"); });
    EXPECT_EQ(model->error(), QStringLiteral("That folder cannot be written."));
    // A refusal sets the error but leaves the note and the folder of the last success alone.
    EXPECT_EQ(model->note(), QStringLiteral("Exports go to the default folder again."));
    EXPECT_EQ(model->exportPanel()->exportFacts().value("root").toString(), "/data/my exports");
}

TEST(PreferencesActions, TheRemovalPlanFollowsAChosenExportFolderAtOnce)
{
    PreferencesWorld world;
    world.file(QStringLiteral(".local/share/org.pindrel.desktop/state.db"));
    auto model = world.model();
    loadAndWait(*model);
    // The test makes no further load, so each later change in this plan has to come from the
    // export action itself.
    const RemovalPanelModel& removal = *model->removalPanel();
    ASSERT_EQ(removal.removal()->exportRoot, QStringLiteral("/elsewhere/exports"));
    ASSERT_FALSE(removal.exportsAtRisk());

    // Into the data folder: the card lists the new folder and the data is no longer offered for deletion.
    const QString inside = world.homePath() + QStringLiteral("/.local/share/org.pindrel.desktop/exports");
    world.engine.route("PUT /v1/exports/settings", 200, exportsBody(inside.toStdString()));
    runAction(*model, *world.clock, [&] { model->exportPanel()->setExportRoot(inside); });
    EXPECT_EQ(removal.removal()->exportRoot, inside);
    EXPECT_TRUE(removal.exportsAtRisk());
    EXPECT_EQ(removal.removalRows(false).back().toMap().value("detail").toString(), inside);

    // Out again, to the folder the engine says it now uses.
    world.engine.route("PUT /v1/exports/settings", 200, exportsBody("/data/exports"));
    // The request ends in a slash and the answer does not. The plan must take the engine's
    // spelling, so "/data/exports/" is shown as "/data/exports".
    runAction(*model, *world.clock, [&] { model->exportPanel()->setExportRoot(QStringLiteral("/data/exports/")); });
    EXPECT_EQ(removal.removal()->exportRoot, QStringLiteral("/data/exports"));
    EXPECT_FALSE(removal.exportsAtRisk());

    // A refused change changes nothing, the plan included.
    world.engine.route("PUT /v1/exports/settings", 400, apiError("That folder cannot be written."));
    // The refused folder is the one inside the data folder, so a plan that took the request for
    // the result would put the exports at risk again.
    runAction(*model, *world.clock, [&] { model->exportPanel()->setExportRoot(inside); });
    EXPECT_EQ(removal.removal()->exportRoot, QStringLiteral("/data/exports"));
    EXPECT_FALSE(removal.exportsAtRisk());
}

TEST(PreferencesActions, InstallOutcomes)
{
    {
        PreferencesWorld world;
        // Set beforehand, so that its absence at the end proves the install cleared an earlier
        // refusal to start at login.
        world.settings->setValue(AgentPanelModel::kDeclinedKey, true);
        world.engine.route("POST /v1/agent", 200, agentReport(true, true).toJson().dump());
        world.engine.route("GET /v1/agent", 200, agentReport(true, true).toJson().dump());
        auto model = world.model();
        runAction(*model, *world.clock, [&] { model->agentPanel()->install(); });
        EXPECT_EQ(model->note(), QStringLiteral("The engine now starts at login."));
        EXPECT_FALSE(world.settings->contains(AgentPanelModel::kDeclinedKey));
    }
    {
        PreferencesWorld world;
        // The second flag is false here: the request succeeds and the agent is registered, but no
        // engine runs. The model must report that as an error and not rely on the 200.
        world.engine.route("POST /v1/agent", 200, agentReport(true, false).toJson().dump());
        world.engine.route("GET /v1/agent", 200, agentReport(true, false).toJson().dump());
        auto model = world.model();
        runAction(*model, *world.clock, [&] { model->agentPanel()->install(); });
        EXPECT_EQ(model->error(), QStringLiteral("The agent was registered but the engine is not running. Its reason "
                                                 "is in /home/u/.local/state/Pindrel/engine.err.log."));
    }
    {
        // A failed "start at login" is said.
        PreferencesWorld world;
        world.engine.route("POST /v1/agent", 500, apiError("The login agent could not be written."));
        auto model = world.model();
        runAction(*model, *world.clock, [&] { model->agentPanel()->install(); });
        EXPECT_EQ(model->error(), QStringLiteral("The login agent could not be written."));
        EXPECT_FALSE(model->note());
    }
}

TEST(PreferencesActions, TurningTheAgentOffStartsTheEngineAndRemembersTheChoice)
{
    PreferencesWorld world;
    world.engine.route("DELETE /v1/agent", 204, "");
    auto model = world.model();
    runAction(*model, *world.clock, [&] { model->agentPanel()->remove(); });
    // With the agent gone, the model itself asks for an engine, once, so that one runs while the
    // window is open.
    EXPECT_EQ(world.starts.starts, 1);
    EXPECT_EQ(model->note(), QStringLiteral("The engine no longer starts at login. It runs while Pindrel is open."));
    EXPECT_TRUE(world.settings->value(AgentPanelModel::kDeclinedKey).toBool());

    // A fresh world, so its start count and settings begin untouched. A refusal must neither start
    // an engine nor record that the agent was declined, since both belong to a removal that went
    // through.
    PreferencesWorld refused;
    refused.engine.route("DELETE /v1/agent", 409, apiError("A job is running."));
    auto other = refused.model();
    runAction(*other, *refused.clock, [&] { other->agentPanel()->remove(); });
    EXPECT_EQ(other->error(), QStringLiteral("A job is running."));
    EXPECT_EQ(refused.starts.starts, 0);
    EXPECT_FALSE(refused.settings->contains(AgentPanelModel::kDeclinedKey));
}

TEST(PreferencesActions, StopWaitsUntilTheEngineNoLongerAnswers)
{
    PreferencesWorld world;
    // Held by pointer so that it can be destroyed in the middle of the action, which is how this
    // test makes an engine stop answering.
    auto engine = std::make_unique<RouteEngine>();
    engine->route("GET /v1/agent", 200, agentReport(true, true).toJson().dump());
    engine->route("POST /v1/agent/stop", 200, agentReport(true, true).toJson().dump());
    auto model = world.model(engine->client());
    // The hook runs again on later clock steps, when the pointer may already be null, so the
    // pointer is tested before the count is read.
    runAction(*model, *world.clock, [&] { model->agentPanel()->stopEngine(); }, [&] {
        // The engine goes away once it was asked to stop.
        if (engine && engine->count("POST /v1/agent/stop") == 1)
            engine.reset();
    });
    EXPECT_EQ(model->note(), QStringLiteral("The engine is stopped. Nothing will run until it is started again."));
    EXPECT_EQ(model->agentPanel()->engineAnswering(), false);
    // There is a "hold" and no "resume": after a stop that worked, recovery stays held, or the
    // monitor could bring the engine straight back.
    EXPECT_EQ(world.starts.recovery, std::vector<std::string>{"hold"}) << "the window's monitor leaves it stopped";
    EXPECT_TRUE(StopMark(world.stopMarkPath()).stands()) << "the other programs leave it stopped too";
}

TEST(PreferencesActions, StopThatIsRefusedOrIgnored)
{
    PreferencesWorld world;
    world.engine.route("POST /v1/agent/stop", 409, apiError("A snapshot is running."));
    auto model = world.model();
    runAction(*model, *world.clock, [&] { model->agentPanel()->stopEngine(); });
    EXPECT_EQ(model->error(), QStringLiteral("A snapshot is running."));
    // The test made no load, so this single read comes from the action, which looks at the agent
    // again even after a refusal.
    EXPECT_EQ(world.engine.count("GET /v1/agent"), 1);
    EXPECT_EQ(world.starts.recovery, (std::vector<std::string>{"hold", "resume"})) << "held at the press, lifted on refusal";
    EXPECT_FALSE(StopMark(world.stopMarkPath()).stands()) << "a refused stop leaves no stop behind";
    // Cleared so that the next attempt is judged by its own pair of calls.
    world.starts.recovery.clear();

    // This time the stop is accepted, but the fake engine goes on answering, so the action has to
    // give up by itself.
    world.engine.route("POST /v1/agent/stop", 200, agentReport(false, false).toJson().dump());
    const auto start = world.clock->now();
    runAction(*model, *world.clock, [&] { model->agentPanel()->stopEngine(); });
    EXPECT_EQ(model->error(), QStringLiteral("The engine was asked to stop and is still answering."));
    // The model waits at least ten seconds of clock time, about a hundred steps of 100 ms. The
    // upper bound leaves under a second for the steps around it.
    EXPECT_GE(world.clock->now() - start, std::chrono::seconds(10));
    EXPECT_LT(world.clock->now() - start, std::chrono::seconds(11));
    EXPECT_EQ(world.starts.recovery, (std::vector<std::string>{"hold", "resume"})) << "an engine that did not stop";
}

TEST(PreferencesActions, TheEngineSectionFollowsTheWindowsMonitor)
{
    // Stopped from the tray, say: the window's monitor sees it go, and the screen says so without being left.
    PreferencesWorld world;
    auto engine = std::make_unique<RouteEngine>();
    engine->route("GET /v1/agent", 200, agentReport(true, true).toJson().dump());
    auto model = world.model(engine->client());
    MonitorDouble monitor;
    model->setMonitor(&monitor);
    loadAndWait(*model);
    ASSERT_EQ(model->agentPanel()->unattendedSection(), "agent");

    // The engine goes first and the signal second, so that a look prompted by the signal already
    // finds nothing there. The test calls no load, which leaves the signal as the only cause of
    // the change.
    engine.reset();
    emit monitor.isReachableChanged();
    EXPECT_TRUE(waitUntil([&] { return model->agentPanel()->unattendedSection() == "stopped"; }));
}

TEST(PreferencesActions, RestartIsReportedOnlyWhenAnEngineWithANewEpochAnswers)
{
    PreferencesWorld world;
    world.engine.route("GET /v1/agent", 200, agentReport(true, true).toJson().dump());
    world.engine.route("GET /v1/status", 200, statusBody("first"));
    world.engine.route("POST /v1/agent/restart", 200, agentReport(true, true).toJson().dump());
    auto model = world.model();
    int rounds = 0;
    // The first nineteen rounds still show the epoch "first", close to two seconds of clock time.
    // An action that took any answer for a restart would end before round 20, and the check on
    // rounds would fail.
    runAction(*model, *world.clock, [&] { model->agentPanel()->restartEngineNow(); }, [&] {
        if (++rounds == 20)
            world.engine.route("GET /v1/status", 200, statusBody("second"));
    });
    EXPECT_EQ(model->note(), QStringLiteral("The engine restarted."));
    EXPECT_GE(rounds, 20);

    // The same engine answering all along is no restart.
    world.engine.route("GET /v1/status", 200, statusBody("third"));
    // The epoch became "third" before the press, so it counts as the old one. Only a change after
    // the request is a restart.
    runAction(*model, *world.clock, [&] { model->agentPanel()->restartEngineNow(); });
    EXPECT_EQ(model->error(), QStringLiteral("The engine was asked to restart and the same engine is still "
                                             "answering. Its reason is in /home/u/.local/state/Pindrel/engine.err.log."));

    world.engine.route("POST /v1/agent/restart", 409, apiError("A comparison is running."));
    const auto before = world.clock->now();
    runAction(*model, *world.clock, [&] { model->agentPanel()->restartEngineNow(); });
    EXPECT_EQ(model->error(), QStringLiteral("A comparison is running."));
    // A refused restart is not waited for: the clock has not moved at all.
    EXPECT_EQ(world.clock->now(), before);
}

TEST(PreferencesActions, StartReportsAnEngineThatStaysDown)
{
    PreferencesWorld world;
    auto model = world.model(downClient(world.scripts));
    // The start is asked for once, but the client still reaches no engine, so the request alone
    // must not be reported as success. The message speaks of "the engine log" where tests with an
    // agent report expect a full path.
    runAction(*model, *world.clock, [&] { model->agentPanel()->startEngine(); });
    EXPECT_EQ(world.starts.starts, 1);
    EXPECT_EQ(model->error(), QStringLiteral("The engine was asked to start and is not answering. Its reason is in "
                                             "the engine log."));

    PreferencesWorld up;
    auto running = up.model();
    runAction(*running, *up.clock, [&] { running->agentPanel()->startEngine(); });
    EXPECT_EQ(running->note(), QStringLiteral("The engine is running."));
}

TEST(PreferencesActions, ShowingTheTrayItemReportsWhyNot)
{
    PreferencesWorld world;
    auto model = world.model();
    runAction(*model, *world.clock, [&] { model->menuBarPanel()->showMenuBarItem(); });
    EXPECT_EQ(model->error(), QStringLiteral("This build does not include the system tray item."));
    EXPECT_FALSE(model->note());
    // No load came before, so even an action that fails has to leave a removal plan behind.
    EXPECT_TRUE(model->removalPanel()->removal());
}

TEST(PreferencesActions, RemovalAsksTheOwnerOnlyToDeleteData)
{
    PreferencesWorld world;
    world.file(QStringLiteral(".local/share/org.pindrel.desktop/state.db"));
    auto model = world.model();
    QSignalSpy finished(model.get(), &PreferencesModel::actionFinished);
    // Called directly, because runAction would wait for a finish that never comes.
    model->removalPanel()->removePindrel(false);
    EXPECT_FALSE(model->busy()); // no plan yet: nothing at all
    EXPECT_TRUE(finished.isEmpty());

    loadAndWait(*model);
    world.owner.answer = PresenceOutcome::cancelled();
    runAction(*model, *world.clock, [&] { model->removalPanel()->removePindrel(true); });
    EXPECT_EQ(model->error(), QStringLiteral("Removal cancelled. Nothing was changed."));
    // The owner is asked before anything is touched: after a cancel, starts are not held and the
    // engine has received no delete.
    EXPECT_EQ(world.owner.reasons, QStringList{"delete Pindrel's connections, plans and history"});
    EXPECT_FALSE(world.starts.held);
    EXPECT_EQ(world.engine.count("DELETE /v1/agent"), 0);

    world.owner.answer = PresenceOutcome::unavailable("No PAM here.");
    // Not being able to ask is reported apart from a cancel, and the reason given is added to the
    // end of the message.
    runAction(*model, *world.clock, [&] { model->removalPanel()->removePindrel(true); });
    EXPECT_EQ(model->error(), QStringLiteral("This computer could not confirm it is you, so nothing was deleted. No PAM here."));

    // The owner's answer is still "unavailable", so this removal could not succeed if it asked.
    // The reasons stay at two, one for each earlier attempt that wanted the data deleted.
    runAction(*model, *world.clock, [&] { model->removalPanel()->removePindrel(false); });
    EXPECT_EQ(world.owner.reasons.size(), 2);
    EXPECT_TRUE(world.starts.held);
    EXPECT_FALSE(model->error());
    EXPECT_TRUE(model->removalPanel()->hasRemoved());
    EXPECT_TRUE(model->removalPanel()->removedLines().contains("Removed both systemd jobs, so nothing starts at login."));
    // Keeping the data means that the file made at the start is still in its place.
    EXPECT_TRUE(QFileInfo::exists(world.homePath() + "/.local/share/org.pindrel.desktop/state.db"));
    // Status requests may come after the delete, so they are dropped before looking at the last
    // request.
    const auto sent = withoutStatus(world.engine.sent());
    EXPECT_EQ(sent.back(), "DELETE /v1/agent");
}

} // namespace
} // namespace pindrel::test
