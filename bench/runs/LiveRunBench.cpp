// The application's window following a live snapshot run, beside the same window on a run that has ended (the
// floor: nothing changes there). The stand-in engine runs at its default place with a project, a plan and its
// copies, slowed so that one copy outlasts a span; for every span a new copy is started (the floor's is
// stopped at once) and a window process (live_run_window: the application's entry, its composition root, its
// choice of scene graph) is started afresh on the project with that run opened, as change capture opens a copy,
// at the window's own size (1440 x 940), with its sidebar, banners, footer and the monitor's polling. After a
// settling span the process's CPU time is read per second of wall time (every thread, and the helper programs it
// ran and reaped) in 5 s windows, with the frames it drew from the scene graph's render loop log.
//
// Each case runs twice: with the scene graph the window chooses for itself (Qt Quick's software backend where
// OpenGL draws on the CPU, as Xvfb's llvmpipe does) and with OpenGL forced (QSG_RHI_BACKEND=opengl), the cost
// the choice saves. Rounds interleave the four cases, the order turning from round to round. Printed: each
// case's share of a core over its spans (median [min-max]), over every 5 s window (p50 / p99), by thread (the
// GUI thread, the scene graph's render thread, Mesa's rasteriser threads, the rest), frames a second, the CPU
// of one update (the live window's CPU over the floor's, per frame drawn), the ratio to the floor, the goal (the
// window as it chooses: under 3 % of a core) and the load.
//
// Needs a display: run it under `xvfb-run -a -s "-screen 0 3000x2000x24"`. PINDREL_BENCH_SECONDS sets each
// measured span (default 20), PINDREL_BENCH_SETTLE the span before it (default 10), PINDREL_BENCH_ROUNDS the
// rounds (default 3).
#include "../Headline.h"
#include "../WindowProcess.h"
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
#include <string>
#include <vector>

namespace {

using namespace pindrel;
using bench::envInt;

constexpr int kWindowSeconds = 5;
/// Slow enough that one copy of the catalogue's tables (about 52,000 rows) lasts a settle and a span.
constexpr double kSimSpeed = 0.2;

using bench::ThreadCpu;

struct Case {
    std::string name;
    std::string key; ///< where its samples are kept
    bool live = false;
    bool openGl = false; ///< OpenGL forced; else the window's own choice
    std::vector<double> spanShares;   ///< % of a core over each span
    std::vector<double> windowShares; ///< % of a core in each 5 s window
    std::vector<ThreadCpu> threadShares;
    std::vector<double> framesPerSecond;
    std::vector<double> cpuPerFrame; ///< ms of CPU over the span per frame drawn
    std::string sceneGraph;          ///< as the window said
};

struct World {
    test::EngineProcess engine;
    test::ReadyPlan plan;
};

/// Stops a copy and waits until it has ended; whether it did.
bool stopCopy(const DaemonClient& client, const std::string& run)
{
    cancelSnapshot(client, run);
    return test::eventually([&] { return snapshot(client, run).state != "running"; });
}

/// A copy of the plan to open: running, or stopped at once for the floor; its run id, empty when refused.
std::string runToOpen(World& world, bool live)
{
    try {
        const DaemonClient client = world.engine.client();
        const StartedSnapshot started =
            startSnapshot(client, world.plan.plan.id, world.plan.project.id, true, std::nullopt, std::nullopt);
        if (!live && !stopCopy(client, started.runID))
            return {};
        return started.runID;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "starting a copy: %s\n", e.what());
        return {};
    }
}

/// One span of one case in a fresh window process.
bool measure(World& world, Case& c, int settleSeconds, int seconds)
{
    const std::string run = runToOpen(world, c.live);
    if (run.empty())
        return false;
    QTemporaryDir config;
    QProcessEnvironment env = world.engine.environment();
    env.insert("XDG_CONFIG_HOME", config.path());
    bench::RenderLoopFrames::logIn(env);
    for (const char* name : {"PINDREL_MOTION", "PINDREL_SIM_SPEED", "QT_SCALE_FACTOR", "QT_QUICK_BACKEND",
                             "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"})
        env.remove(name);
    if (c.openGl)
        env.insert("QSG_RHI_BACKEND", "opengl");
    {
        // Where the application keeps its settings: the project it opens on, and the dark look.
        QSettings settings(config.path() + "/pindrel.org/Pindrel.conf", QSettings::IniFormat);
        settings.setValue("project.active", QString::fromStdString(world.plan.project.id));
        ThemeSelection selection;
        selection.appearance = AppearancePreference::dark;
        settings.setValue("theme.selection", selection.json());
    }

    QProcess process;
    process.setProcessEnvironment(env);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        const QByteArray out = process.readAllStandardOutput();
        if (out.startsWith("scenegraph "))
            c.sceneGraph = out.mid(11).trimmed().toStdString();
    });
    const auto measured = bench::measureWindowProgram(process, QStringLiteral(PINDREL_LIVE_RUN_WINDOW),
                                                      {QString::fromStdString(run)}, settleSeconds, seconds,
                                                      kWindowSeconds);
    if (!measured)
        return false;
    const bench::TimedSpan& span = measured->span;
    c.windowShares.insert(c.windowShares.end(), span.windowShares.begin(), span.windowShares.end());
    c.spanShares.push_back(span.share);
    c.threadShares.push_back(span.used * (100.0 / (span.seconds * 1e3)));
    c.framesPerSecond.push_back(measured->frames / span.seconds);
    if (measured->frames > 0)
        c.cpuPerFrame.push_back(span.used.total() / measured->frames);
    // The engine runs one copy of a plan at a time: the live one ends with its span.
    try {
        return !c.live || stopCopy(world.engine.client(), run);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stopping a copy: %s\n", e.what());
        return false;
    }
}

double medianOf(const std::vector<ThreadCpu>& shares, double ThreadCpu::*part)
{
    std::vector<double> values;
    for (const ThreadCpu& s : shares)
        values.push_back(s.*part);
    return bench::median(values);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = std::max(kWindowSeconds, envInt("PINDREL_BENCH_SECONDS", 20));
    const int settle = envInt("PINDREL_BENCH_SETTLE", 10);
    const int rounds = std::max(1, envInt("PINDREL_BENCH_ROUNDS", 3));
    std::printf("load before: %s\n", bench::loadAverage().c_str());

    World world;
    world.engine.setSimSpeed(kSimSpeed);
    if (!world.engine.startAtHome()) {
        std::fprintf(stderr, "the stand-in engine did not start\n");
        return 1;
    }
    try {
        world.plan = test::makeReadyPlan(world.engine.client(), "Orders to warehouse 7");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "filling the engine: %s\n", e.what());
        return 1;
    }

    std::vector<Case> cases{
        {"floor: the window on an ended run", "floor", false, false, {}, {}, {}, {}, {}, {}},
        {"live run, the window's own choice", "live", true, false, {}, {}, {}, {}, {}, {}},
        {"floor, OpenGL forced", "floorGl", false, true, {}, {}, {}, {}, {}, {}},
        {"live run, OpenGL forced", "liveGl", true, true, {}, {}, {}, {}, {}, {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < cases.size(); ++turn) {
            Case& c = cases[(turn + static_cast<std::size_t>(round)) % cases.size()];
            if (!measure(world, c, settle, seconds))
                return 1;
            std::printf("round %d  %-36s %6.2f%% of a core  %5.2f frames/s  (%s)\n", round, c.name.c_str(),
                        c.spanShares.back(), c.framesPerSecond.back(), c.sceneGraph.c_str());
            std::fflush(stdout);
        }
    }

    std::printf("\nThe window following a snapshot run, 1440 x 940, %d s spans after %d s, %d rounds\n"
                "%% of a core: over each span median [min-max]; in each %d s window p50 / p99; by thread (median)\n",
                seconds, settle, rounds, kWindowSeconds);
    for (Case& c : cases) {
        const auto [low, high] = std::minmax_element(c.spanShares.begin(), c.spanShares.end());
        std::printf("  %-36s %6.2f%% [%.2f-%.2f]  windows %5.2f%% / %5.2f%%  %5.2f frames/s  %s\n", c.name.c_str(),
                    bench::median(c.spanShares), *low, *high, bench::percentile(c.windowShares, 0.5),
                    bench::percentile(c.windowShares, 0.99), bench::median(c.framesPerSecond), c.sceneGraph.c_str());
        std::printf("  %-36s by thread: GUI %.2f%%, scene graph render %.2f%%, rasteriser %.2f%%, other %.2f%%\n", "",
                    medianOf(c.threadShares, &ThreadCpu::gui), medianOf(c.threadShares, &ThreadCpu::render),
                    medianOf(c.threadShares, &ThreadCpu::raster), medianOf(c.threadShares, &ThreadCpu::other));
        bench::keptSamples()[c.key] = c.windowShares;
    }
    std::printf("\nHeadline, by the %d s windows:\n", kWindowSeconds);
    const char* floorName = "the window on an ended run";
    bench::printRatio("the live run, the window's own choice", "live", floorName, "floor", "% of a core");
    bench::printRatio("the live run, OpenGL forced", "liveGl", "the same, OpenGL forced", "floorGl", "% of a core");
    auto perUpdate = [&](const Case& live, const Case& floor) {
        // The CPU one update costs: what the live window spends over its floor, per frame it drew.
        const double extraShare = bench::median(live.spanShares) - bench::median(floor.spanShares);
        const double fps = bench::median(live.framesPerSecond);
        return fps > 0 ? extraShare * 10.0 / fps : 0.0; // % of a core is 10 ms a second
    };
    std::printf("  CPU per update over the floor: %.1f ms the window's own choice, %.1f ms OpenGL forced;"
                " CPU per frame drawn, live: %.1f ms and %.1f ms\n",
                perUpdate(cases[1], cases[0]), perUpdate(cases[3], cases[2]), bench::median(cases[1].cpuPerFrame),
                bench::median(cases[3].cpuPerFrame));
    const double measured = bench::median(cases[1].windowShares);
    std::printf("  goal: the live window under 3 %% of a core: %.2f %% %s\n", measured, measured < 3.0 ? "met" : "MISSED");
    bench::printLoad();
    return 0;
}
