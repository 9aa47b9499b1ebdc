// The application's own window left idle on the Overview, as the user gets it: the bundle's executable
// (Pindrel.app/Contents/MacOS/Pindrel), started afresh for every case, adopts the stand-in engine running at
// its default place, whose project has a plan with a snapshot and a comparison, so that the Overview shows its
// tallies, panels, lists and artwork and the window polls the engine as it always does. After a settling span,
// it measures the process's CPU time per second of wall time (every thread, and the helper programs it ran and
// reaped) over a span long enough for several engine polls, and counts the frames the window drew, from the
// scene graph's render loop log. Beside it the floor: a bare Qt Quick window of the same size, in a program of
// its own, idle. Device pixel ratio 1 and 2 (QT_SCALE_FACTOR), light and dark.
//
// Rounds interleave every case in a shuffled order. Printed: each case's share of a core over its spans (median
// [min-max] over rounds), the share in every 5 s window of every span (median and p99, the polls fall in
// some), frames a second, the headline ratio to the floor at the same ratio, and the load.
//
// Needs a display: run it under `xvfb-run -a -s "-screen 0 3000x2000x24"`. PINDREL_BENCH_SECONDS sets each
// measured span (default 40), PINDREL_BENCH_SETTLE the span before it (default 10), PINDREL_BENCH_ROUNDS the
// rounds (default 3); PINDREL_BENCH_MOTION=on adds the window with its motion forced on (PINDREL_MOTION=on);
// PINDREL_BENCH_APP names another bundle's executable to measure in place of this build's, PINDREL_BENCH_BEFORE
// one to measure beside it in every look (an earlier build, in a bundle of its own with its engine).
#include "../Headline.h"
#include "../WindowProcess.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "design/theme/ThemeSelection.h"
#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pindrel;
using bench::envInt;

constexpr int kWindowSeconds = 5;

struct Case {
    std::string name;
    QString program;
    bool bare = false;
    int dpr = 1;
    bool dark = false;
    bool motion = false;
    std::vector<double> spanShares;   ///< % of a core over each whole span
    std::vector<double> windowShares; ///< % of a core in each 5 s window
    std::vector<double> framesPerSecond;
    std::vector<double> frames;       ///< frames drawn in each span
};

struct World {
    test::EngineProcess engine;
    QString appProgram;
};

QString appProgram()
{
    const QString other = qEnvironmentVariable("PINDREL_BENCH_APP");
    return other.isEmpty() ? QStringLiteral(PINDREL_APP_BINARY) : other;
}

/// A project the Overview has something to show for: a plan with a finished snapshot and a comparison.
bool fillEngine(const DaemonClient& client)
{
    const test::ReadyPlan ready = test::makeReadyPlan(client, "Shop to warehouse");
    const auto run = startSnapshot(client, ready.plan.id, ready.project.id, true, std::nullopt, std::nullopt);
    if (!test::eventually([&] { return snapshot(client, run.runID).state == "succeeded"; }))
        return false;
    const StartedComparison comparison = startComparison(client, ready.plan.id, ready.project.id, std::nullopt);
    return test::settledComparison(client, comparison.runID, ready.project.id).state != "running";
}

/// One span of one case in a fresh process.
bool measure(World& world, Case& c, int settleSeconds, int seconds)
{
    QTemporaryDir config;
    QProcessEnvironment env = world.engine.environment();
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("QT_SCALE_FACTOR", QString::number(c.dpr));
    bench::RenderLoopFrames::logIn(env);
    if (c.motion)
        env.insert("PINDREL_MOTION", "on");
    else
        env.remove("PINDREL_MOTION");
    env.remove("PINDREL_SIM_SPEED");
    // The look the user chose, where the application keeps its settings.
    {
        QSettings settings(config.path() + "/pindrel.org/Pindrel.conf", QSettings::IniFormat);
        ThemeSelection selection;
        selection.appearance = c.dark ? AppearancePreference::dark : AppearancePreference::light;
        settings.setValue("theme.selection", selection.json());
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto measured = bench::measureWindowProgram(process, c.program, {}, settleSeconds, seconds, kWindowSeconds);
    if (!measured)
        return false;
    const bench::TimedSpan& span = measured->span;
    c.windowShares.insert(c.windowShares.end(), span.windowShares.begin(), span.windowShares.end());
    c.spanShares.push_back(span.share);
    c.frames.push_back(measured->frames);
    c.framesPerSecond.push_back(measured->frames / span.seconds);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = std::max(kWindowSeconds, envInt("PINDREL_BENCH_SECONDS", 40));
    const int settle = envInt("PINDREL_BENCH_SETTLE", 10);
    const int rounds = envInt("PINDREL_BENCH_ROUNDS", 3);
    std::printf("load before: %s\n", bench::loadAverage().c_str());

    World world;
    world.appProgram = appProgram();
    if (!world.engine.startAtHome() || !fillEngine(world.engine.client())) {
        std::fprintf(stderr, "the stand-in engine did not come up with a project\n");
        return 1;
    }

    const QString before = qEnvironmentVariable("PINDREL_BENCH_BEFORE");
    std::vector<Case> cases;
    for (const int dpr : {1, 2}) {
        cases.push_back({"floor, bare window, DPR " + std::to_string(dpr), QStringLiteral(PINDREL_BARE_IDLE_BINARY), true,
                         dpr, false, false, {}, {}, {}, {}});
        for (const bool dark : {false, true}) {
            const std::string look = std::string(dark ? "dark" : "light") + ", DPR " + std::to_string(dpr);
            cases.push_back({"window, " + look, world.appProgram, false, dpr, dark, false, {}, {}, {}, {}});
            if (!before.isEmpty())
                cases.push_back({"before, " + look, before, false, dpr, dark, false, {}, {}, {}, {}});
            if (qgetenv("PINDREL_BENCH_MOTION") == "on")
                cases.push_back({"window, motion on, " + look, world.appProgram, false, dpr, dark, true, {}, {}, {}, {}});
        }
    }
    std::mt19937 shuffle(20261216);
    for (int round = 0; round < rounds; ++round) {
        std::vector<Case*> order;
        for (Case& c : cases)
            order.push_back(&c);
        std::shuffle(order.begin(), order.end(), shuffle);
        for (Case* c : order) {
            if (!measure(world, *c, settle, seconds))
                return 1;
            std::printf("round %d  %-36s %6.2f%% of a core  %5.1f frames/s\n", round, c->name.c_str(),
                        c->spanShares.back(), c->framesPerSecond.back());
            std::fflush(stdout);
        }
    }

    std::printf("\nThe window idle on the Overview, 1440 x 940, %d s spans after %d s, %d rounds, %s%s%s\n"
                "%% of a core: over each span median [min-max]; in each %d s window p50 / p99; frames a second\n",
                seconds, settle, rounds, qPrintable(world.appProgram), before.isEmpty() ? "" : ", before: ",
                qPrintable(before), kWindowSeconds);
    for (Case& c : cases) {
        const auto [low, high] = std::minmax_element(c.spanShares.begin(), c.spanShares.end());
        std::printf("  %-36s %6.2f%% [%.2f-%.2f]  windows %5.2f%% / %5.2f%%  %5.1f frames/s (%.0f frames in all)\n",
                    c.name.c_str(), bench::median(c.spanShares), *low, *high,
                    bench::percentile(c.windowShares, 0.5), bench::percentile(c.windowShares, 0.99),
                    bench::median(c.framesPerSecond), [&] {
                        double all = 0;
                        for (const double f : c.frames)
                            all += f;
                        return all;
                    }());
        bench::keptSamples()[c.name] = c.windowShares;
    }
    std::printf("\nHeadline, by the %d s windows:\n", kWindowSeconds);
    // A floor that spent nothing in a span gives no ratio.
    for (const Case& c : cases)
        if (const std::string floor = "floor, bare window, DPR " + std::to_string(c.dpr);
            !c.bare && bench::median(bench::keptSamples()[floor]) <= 0)
            std::printf("  %s: %.4g %% of a core p99 %.4g; its floor spent nothing\n", c.name.c_str(),
                        bench::median(c.windowShares), bench::percentile(c.windowShares, 0.99));
        else if (!c.bare)
            bench::printRatio(c.name, c.name, "bare window", "floor, bare window, DPR " + std::to_string(c.dpr),
                              "% of a core");
    if (!before.isEmpty())
        for (const Case& c : cases)
            if (c.name.starts_with("window, ") && !c.motion)
                bench::printRatio(c.name + " over the earlier build", c.name, "earlier build",
                                  "before, " + c.name.substr(8), "% of a core");
    bench::printLoad();
    return 0;
}
