// ensureRunning: adopting an engine, the shipped engine as a child, and an engine owned by its login agent.
#include "tests/client/supervisor/SupervisorFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {
// Has to match what DaemonSupervisor::summarise returns for empty text.
const std::string kSilentExit = "The sync engine exited immediately without saying why.";
} // namespace

using EnsureRunning = SupervisorFixture;

TEST_F(EnsureRunning, AdoptsAnEngineThatAnswersWithoutTouchingAnythingElse)
{
    engineIsUp();
    // A login unit and a runnable engine are both in place, so either could be used. No systemctl
    // call and no child show that the probe comes first and settles it.
    installUnit(answeringEngine());
    DaemonSupervisor s = supervisor(answeringEngine());
    EXPECT_EQ(s.ensureRunning(5s), StartResult::alreadyRunning());
    EXPECT_EQ(s.startEngine(5s), StartResult::alreadyRunning());
    EXPECT_TRUE(systemctl_.calls().empty());
    EXPECT_FALSE(childRan());
    // One probe for each of the two start calls.
    EXPECT_EQ(engine_.requests().size(), 2u);
    EXPECT_EQ(engine_.lastRequest().method, "GET");
    EXPECT_EQ(engine_.lastRequest().target, "/v1/status");
}

TEST_F(EnsureRunning, AnAnswerThatIsNoStatusRecordIsNotAnEngine)
{
    // The reply is a 200 with valid JSON but lacks the keys of a status record, so it fails to
    // decode and counts as no answer.
    engine_.replyJson(200, R"({"engine":"idle"})");
    DaemonSupervisor s = supervisor(engineProgram("exec sleep 30"));
    EXPECT_EQ(s.ensureRunning(0s), StartResult::timedOut()); // not adopted: a child was launched
    // A zero timeout lets the call return before the child's script has got going, so the test
    // waits for the child before it ends.
    EXPECT_TRUE(waitForChild());
}

TEST_F(EnsureRunning, StartsAChildThatAnswersWithItsOutputAppendedToTheLogs)
{
    ::mkdir(path("state").c_str(), 0700);
    folder("state/Pindrel");
    // The earlier line has to survive: the child's standard output is added after it, not written
    // over it.
    writeText(path("state/Pindrel/engine.log"), "earlier\n");
    DaemonSupervisor s = supervisor(answeringEngine());
    EXPECT_EQ(s.ensureRunning(10s), StartResult::started());
    EXPECT_TRUE(childRan());
    EXPECT_TRUE(systemctl_.calls().empty()); // no login agent: the service manager is not asked
    EXPECT_EQ(readText(path("state/Pindrel/engine.log")), "earlier\nready\n");
}

// A child's start failure is its own "pindreld:" line, exactly: the window adds nothing to it.
TEST_F(EnsureRunning, AChildThatExitsSayingWhyGivesItsOwnLineWithNothingAdded)
{
    // A bare "pindreld:" line yields an empty problem, which is passed on as it is and not
    // replaced by the sentence for a silent exit.
    const struct {
        std::string stderrText;
        std::string problem;
    } cases[] = {
        {"booting\npindreld: state folder is locked\nshutting down\n", "state folder is locked"},
        {"booting\npindreld:\nshutting down\n", ""},
    };
    folder("state");
    folder("state/Pindrel");
    // This line is already in the log at launch, so it lies before the point from which the
    // child's output is read.
    writeText(path("state/Pindrel/engine.err.log"), "pindreld: an old failure\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stderrText);
        // The text becomes printf's format inside single quotes, so a new case can't hold a
        // percent sign, a backslash or a single quote without changing what the child prints.
        DaemonSupervisor s = supervisor(engineProgram("printf '" + c.stderrText + "' >&2\nexit 1"));
        const StartResult result = s.ensureRunning(10s);
        EXPECT_EQ(result, StartResult::failedToStart(c.problem));
        EXPECT_EQ(result.problem(), c.problem);
    }
    // Both cases append to one log. The second launch therefore has the first one's refusal before
    // its starting point, and its empty problem shows that "state folder is locked" was not picked
    // up again.
    EXPECT_EQ(errLog(), "pindreld: an old failure\nbooting\npindreld: state folder is locked\nshutting down\n"
                        "booting\npindreld:\nshutting down\n");
}

TEST_F(EnsureRunning, AChildThatStartsEmptyAfterKeepingItsStateAsideSaysSo)
{
    const std::string keptAside = "the state file /s/engine-state.db could not be used (file is not a database), so "
                                  "the engine starts with an empty state. The file is kept aside as /s/x.unreadable.";
    // The order matters. Creating "up" makes the engine answer, and the log is read for a notice
    // once it does, so both lines have to be written before that. The notice is the last engine
    // line, which puts it ahead of "listening".
    DaemonSupervisor s = supervisor(engineProgram("echo 'pindreld: listening' >&2\n"
                                                  "echo 'pindreld: " + keptAside + "' >&2\n"
                                                  "touch '" + path("up") + "'\nexec sleep 30"));
    const StartResult result = s.ensureRunning(10s);
    EXPECT_EQ(result, StartResult::started(keptAside));
    EXPECT_TRUE(result.isRunning());
    EXPECT_EQ(result.problem(), std::nullopt);
    EXPECT_EQ(result.notice(), keptAside);
    EXPECT_EQ(StartResult::started().notice(), std::nullopt);
}

TEST_F(EnsureRunning, AChildThatExitsSilentlyIsNotBlamedForEarlierRuns)
{
    folder("state");
    folder("state/Pindrel");
    writeText(path("state/Pindrel/engine.err.log"), "pindreld: an old failure\n");
    // The child writes nothing, so the text since its launch is empty and the old failure in the
    // same file must not be given as its reason.
    DaemonSupervisor s = supervisor(engineProgram("exit 1"));
    EXPECT_EQ(s.ensureRunning(10s), StartResult::failedToStart(kSilentExit));
}

TEST_F(EnsureRunning, AChildWhoseErrorLogCannotBeOpenedIsNotSummarised)
{
    folder("state");
    folder("state/Pindrel");
    folder("state/Pindrel/engine.err.log"); // a folder where the file should be
    // With a folder at the log's path the child's standard error goes to the null device. Its
    // words are lost, and the result is the same as for a child that said nothing.
    DaemonSupervisor s = supervisor(engineProgram("echo 'pindreld: lost words' >&2\nexit 1"));
    EXPECT_EQ(s.ensureRunning(10s), StartResult::failedToStart(kSilentExit));
}

TEST_F(EnsureRunning, AChildThatNeverAnswersTimesOutAndKeepsRunning)
{
    // exec replaces the shell but keeps its pid, so the pid read from the file below is that of
    // the process still sleeping.
    DaemonSupervisor s = supervisor(engineProgram("exec sleep 30"));
    EXPECT_EQ(s.ensureRunning(400ms), StartResult::timedOut());
    std::istringstream pids(readText(path("pids")));
    pid_t pid = 0;
    ASSERT_TRUE(pids >> pid);
    EXPECT_TRUE(processExists(pid));
    // A process whose session id equals its own pid leads that session, so a signal sent to the
    // test's process group does not reach it.
    EXPECT_EQ(::getsid(pid), pid); // its own session
}

TEST_F(EnsureRunning, AReadyTimeoutAlreadyPassedLaunchesWithoutAProbe)
{
    DaemonSupervisor s = supervisor(engineProgram("exec sleep 30"));
    EXPECT_EQ(s.ensureRunning(0s), StartResult::timedOut());
    EXPECT_EQ(engine_.requests().size(), 1u); // the first probe only
    EXPECT_TRUE(waitForChild());
}

TEST_F(EnsureRunning, NotBundledNamesWhereTheEngineWasExpected)
{
    // A file that can't be executed and a path with nothing at it are treated alike: nothing is
    // launched, and the path that was tried is named.
    writeText(path("plain"), "not executable");
    EXPECT_EQ(supervisor(path("plain")).ensureRunning(1s), StartResult::notBundled(path("plain")));
    EXPECT_EQ(supervisor(path("missing")).ensureRunning(1s), StartResult::notBundled(path("missing")));

    // Outside a bundle and with no location given there is nothing to start.
    DaemonSupervisor unbundled(DaemonClient(engine_.path(), std::chrono::seconds(2)), std::nullopt, setup());
    const StartResult result = unbundled.ensureRunning(1s);
    EXPECT_EQ(result, StartResult::notBundled("Contents/Library/LaunchServices/pindreld"));
    EXPECT_EQ(result.problem(), "The sync engine is not bundled with this build (expected it at "
                                "Contents/Library/LaunchServices/pindreld). Start pindreld manually, or run the app "
                                "from a built Pindrel.app.");
}

TEST_F(EnsureRunning, AJobOwnedByTheLoginAgentThatAppearsIsLeftToIt)
{
    // The unit names an executable file, which is what makes the login agent the engine's owner.
    // From then on ensureRunning looks for the job before it thinks of starting a child.
    installUnit(answeringEngine());
    // The job shows up on the second look, and its engine answers from then on.
    systemctl_.answer("show", "if [ \"$N\" -ge 2 ]; then touch '" + path("up") + "'; " +
                                  platform::ScriptedSystemctl::showLines("loaded", "active", "running") + "; else " +
                                  platform::ScriptedSystemctl::showLines("not-found", "inactive", "dead") + "; fi");
    DaemonSupervisor s = supervisor(answeringEngine());
    EXPECT_EQ(s.ensureRunning(5s), StartResult::alreadyRunning());
    // The first look finds no job and the second finds it loaded, so it is neither loaded nor
    // started from here. That is also why the result is alreadyRunning and not started.
    EXPECT_EQ(systemctl_.verbs(), (std::vector<std::string>{"show", "show"}));
    EXPECT_EQ(systemctl_.calls()[0], (std::vector<std::string>{"--user", "show", "--property=LoadState,ActiveState,SubState",
                                                               "org.pindrel.desktop.engine.service"}));
    EXPECT_FALSE(childRan());
    EXPECT_EQ(s.loginJobProblem(), std::nullopt);
}

TEST_F(EnsureRunning, AJobThatFailsToLoadIsKeptAsTheProblemAndTheChildIsStarted)
{
    installUnit(answeringEngine());
    // With no job found and its loading refused, ensureRunning falls back to a child. The start
    // succeeds, so the refusal can only be learnt from loginJobProblem.
    systemctl_.answer("daemon-reload", "echo 'Failed to connect to bus: No medium found' >&2; exit 1");
    DaemonSupervisor s = supervisor(answeringEngine());
    EXPECT_EQ(s.ensureRunning(10s), StartResult::started());
    EXPECT_TRUE(childRan());
    EXPECT_EQ(s.loginJobProblem(), "The engine's login job could not be loaded: Failed to connect to bus: No medium found");
    // How many times the job is looked for before it is loaded depends on timing, so only the last
    // two calls are compared.
    const auto verbs = systemctl_.verbs();
    ASSERT_GE(verbs.size(), 3u);
    EXPECT_EQ(verbs[verbs.size() - 2], "daemon-reload");
    EXPECT_EQ(verbs.back(), "show"); // asked whether it is loaded after all

    // Answering at once keeps the problem; a later load that works clears it.
    EXPECT_EQ(s.ensureRunning(10s), StartResult::alreadyRunning());
    EXPECT_TRUE(s.loginJobProblem().has_value());
    ::unlink(path("up").c_str());
    // With "up" removed the engine stops answering, so the next call goes through the login job
    // again. This time the reload works and the start brings the engine back.
    systemctl_.answer("daemon-reload", "exit 0");
    systemctl_.answer("start", "touch '" + path("up") + "'");
    // An engine brought up by its login job counts as alreadyRunning here, whereas startEngine
    // reports started for the same outcome.
    EXPECT_EQ(s.ensureRunning(5s), StartResult::alreadyRunning());
    EXPECT_EQ(s.loginJobProblem(), std::nullopt);
}

TEST_F(EnsureRunning, AFailedLoadWithoutOutputNamesTheExitStatus)
{
    installUnit(answeringEngine());
    // Output made only of blanks counts as no output, so the message gives the exit status, 5, in
    // place of systemctl's words.
    systemctl_.answer("daemon-reload", "echo '   '; exit 5");
    DaemonSupervisor s = supervisor(engineProgram("exec sleep 30"));
    EXPECT_EQ(s.ensureRunning(0s), StartResult::timedOut());
    EXPECT_EQ(s.loginJobProblem(), "The engine's login job could not be loaded (systemctl exited 5).");
    EXPECT_TRUE(waitForChild());
}

TEST_F(EnsureRunning, ALoadThatFailsBecauseTheJobIsLoadedCountsAsLoaded)
{
    installUnit(answeringEngine());
    // Not there while waiting for it; the load fails, yet the job is loaded afterwards.
    systemctl_.answer("show", "if [ -f '" + path("reloaded") + "' ]; then " +
                                  platform::ScriptedSystemctl::showLines("loaded", "active", "running") + "; else " +
                                  platform::ScriptedSystemctl::showLines("not-found", "inactive", "dead") + "; fi");
    // The reload leaves a marker file and then fails. The marker turns the later "show" answers to
    // loaded, so the check made after a failed load finds the job there and no problem is kept.
    systemctl_.answer("daemon-reload", "touch '" + path("reloaded") + "'; echo 'already loaded'; exit 1");
    DaemonSupervisor s = supervisor(answeringEngine());
    // Nothing creates "up", so the engine stays silent for the whole 300 ms. The job is loaded all
    // the same, so the engine is left to it and no child is started.
    EXPECT_EQ(s.ensureRunning(300ms), StartResult::managedByLaunchAgent());
    EXPECT_EQ(s.loginJobProblem(), std::nullopt);
    EXPECT_FALSE(childRan());
}

TEST_F(EnsureRunning, AJobWhoseEngineNeverAnswersStartsNoChild)
{
    installUnit(answeringEngine());
    // A job that systemd is about to restart is loaded though not running, and that is enough for
    // it to keep the engine.
    systemctl_.answer("show", platform::ScriptedSystemctl::showLines("loaded", "activating", "auto-restart"));
    DaemonSupervisor s = supervisor(answeringEngine());
    const StartResult result = s.ensureRunning(500ms);
    EXPECT_EQ(result, StartResult::managedByLaunchAgent());
    EXPECT_FALSE(result.isRunning());
    EXPECT_FALSE(childRan());
    // Once the job is found loaded it isn't asked about again; from there only the engine is
    // probed.
    EXPECT_EQ(systemctl_.verbs(), (std::vector<std::string>{"show"}));
    EXPECT_GE(engine_.requests().size(), 3u); // probed in steps while waiting
}

// The login job's engine writes its refusal to the error log the window reads; a line from before the wait
// belongs to an earlier run and is not blamed.
TEST_F(EnsureRunning, ALoginJobsEngineThatRefusesWhileWaitedForGivesItsOwnLineWithNothingAdded)
{
    installUnit(answeringEngine());
    folder("state");
    folder("state/Pindrel");
    writeText(path("state/Pindrel/engine.err.log"), "pindreld: an old failure\n");
    DaemonSupervisor s = supervisor(answeringEngine());
    systemctl_.answer("show", platform::ScriptedSystemctl::showLines("loaded", "activating", "auto-restart"));
    // The log holds just the old failure, so the wait ends without a reason to report.
    EXPECT_EQ(s.ensureRunning(300ms), StartResult::managedByLaunchAgent());

    // The scripted "show" itself writes the refusal, so the line reaches the log after the call
    // has begun and counts as new. Each later call that asks about the job appends another one.
    systemctl_.answer("show", "echo 'pindreld: the state folder /s is taken by another engine' >> '"
                                  + path("state/Pindrel/engine.err.log") + "'; "
                                  + platform::ScriptedSystemctl::showLines("loaded", "activating", "auto-restart"));
    // Its own words, nothing added, as for a child.
    const std::string refusal = "the state folder /s is taken by another engine";
    EXPECT_EQ(s.ensureRunning(300ms), StartResult::failedToStart(refusal));
    EXPECT_FALSE(childRan());
    // The user's own start asks systemd, then reads the same log.
    EXPECT_EQ(s.startEngine(300ms), StartResult::failedToStart(refusal));
    EXPECT_FALSE(childRan());
}

TEST_F(EnsureRunning, AStopRequestEndsTheWaitsPromptly)
{
    installUnit(answeringEngine());
    systemctl_.answer("show", platform::ScriptedSystemctl::showLines("loaded", "active", "running"));
    DaemonSupervisor s = supervisor(answeringEngine());
    std::stop_source stop;
    std::thread stopper([&] {
        // Stops once the engine is being waited for: a probe after the job was asked about.
        const auto until = std::chrono::steady_clock::now() + kWaitLimit;
        // Gives up at the shared limit, so a condition that isn't met delays the stop request but
        // can't hang the test.
        auto waitFor = [&](const std::function<bool()>& done) {
            while (!done() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(1ms);
        };
        waitFor([&] { return !systemctl_.verbs().empty(); });
        // Counted after the job was asked about, so the first probe is already included and one
        // more request has to come from the wait for the job's engine.
        const std::size_t probes = engine_.requests().size();
        waitFor([&] { return engine_.requests().size() > probes; });
        stop.request_stop();
    });
    const auto before = std::chrono::steady_clock::now();
    // The waits it was given outlast the test's own: only the stop can have ended them.
    EXPECT_EQ(s.ensureRunning(2 * kWaitLimit, stop.get_token()), StartResult::managedByLaunchAgent());
    EXPECT_LT(std::chrono::steady_clock::now() - before, kWaitLimit);
    // The checks above are EXPECT and not ASSERT so that this line is reached: destroying a
    // std::thread that is still joinable terminates the process.
    stopper.join();
}
