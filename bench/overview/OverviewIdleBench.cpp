// The application's window left idle on the Overview of a project with many plans (1,000 by default), beside
// its floor: the same window idle on the Overview of a project with 3 plans. Both projects live in one stand-in
// engine, filled through its routes (a project, a source and a target connection, then the plans, each made
// from the same mapping preview), running at its default place; the bundle's executable
// (Pindrel.app/Contents/MacOS/Pindrel) is started afresh for every span with the project made active in its
// settings, so the window opens on that project's Overview and polls the engine every 5 s as it always does.
// After a settling span it reads the process's CPU time per second of wall time (every thread, and the helper
// programs it ran and reaped) in 5 s windows, one poll each, over a span of several polls, and counts the
// frames the window drew, from the scene graph's render loop log.
//
// Rounds interleave the two cases, the order alternating from round to round. Printed: each case's share of a
// core over its spans (median [min-max] over rounds), over every 5 s window (median and p99), frames a second,
// the ratio of the many plans to the 3, the goal (the many plans at most 1 % of a core and at most twice the
// floor plus 0.5 points) and the load.
//
// Needs a display: run it under `xvfb-run -a -s "-screen 0 3000x2000x24"`. PINDREL_BENCH_PLANS sets the plans
// of the large project (default 1000), PINDREL_BENCH_SECONDS each measured span (default 30),
// PINDREL_BENCH_SETTLE the span before it (default 10), PINDREL_BENCH_ROUNDS the rounds (default 4);
// PINDREL_BENCH_APP names another bundle's executable to measure in place of this build's (an earlier build).
#include "../Headline.h"
#include "../WindowProcess.h"
#include "../PlannedProject.h"
#include "client/overview/OverviewRoutes.h"
#include "design/theme/ThemeSelection.h"
#include "tests/engine/EngineProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace pindrel;
using bench::envInt;

constexpr int kWindowSeconds = 5;

/// A project with a source and a target connection and `plans` plans, made through the engine's routes; its
/// id, or nothing when the engine refused or its overview does not score every plan.
std::optional<std::string> fillProject(const DaemonClient& client, const std::string& name, int plans)
{
    try {
        const bench::PlannedProject planned(client, name);
        const DaemonProject& project = planned.project;
        for (int i = 0; i < plans; ++i)
            planned.addPlan(client, "Orders to warehouse " + std::to_string(i));
        if (overview(client, project.id).planHealth.plans.size() != static_cast<std::size_t>(plans))
            return std::nullopt;
        return project.id;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "filling %s: %s\n", name.c_str(), e.what());
        return std::nullopt;
    }
}

struct Case {
    std::string name;
    std::string project;
    std::vector<double> spanShares;   ///< % of a core over each whole span
    std::vector<double> windowShares; ///< % of a core in each 5 s window
    std::vector<double> framesPerSecond;
};

/// One span of one case in a fresh window process.
bool measure(const test::EngineProcess& engine, const QString& program, Case& c, int settleSeconds, int seconds)
{
    QTemporaryDir config;
    QProcessEnvironment env = engine.environment();
    env.insert("XDG_CONFIG_HOME", config.path());
    bench::RenderLoopFrames::logIn(env);
    env.remove("PINDREL_MOTION");
    env.remove("PINDREL_SIM_SPEED");
    env.remove("QT_SCALE_FACTOR");
    {
        // Where the application keeps its settings: the project it opens on, and the light look.
        QSettings settings(config.path() + "/pindrel.org/Pindrel.conf", QSettings::IniFormat);
        settings.setValue("project.active", QString::fromStdString(c.project));
        ThemeSelection selection;
        selection.appearance = AppearancePreference::light;
        settings.setValue("theme.selection", selection.json());
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto measured = bench::measureWindowProgram(process, program, {}, settleSeconds, seconds, kWindowSeconds);
    if (!measured)
        return false;
    const bench::TimedSpan& span = measured->span;
    c.windowShares.insert(c.windowShares.end(), span.windowShares.begin(), span.windowShares.end());
    c.spanShares.push_back(span.share);
    c.framesPerSecond.push_back(measured->frames / span.seconds);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int plans = std::max(4, envInt("PINDREL_BENCH_PLANS", 1000));
    const int seconds = std::max(kWindowSeconds, envInt("PINDREL_BENCH_SECONDS", 30));
    const int settle = envInt("PINDREL_BENCH_SETTLE", 10);
    const int rounds = std::max(1, envInt("PINDREL_BENCH_ROUNDS", 4));
    const QString other = qEnvironmentVariable("PINDREL_BENCH_APP");
    const QString program = other.isEmpty() ? QStringLiteral(PINDREL_APP_BINARY) : other;
    std::printf("load before: %s\n", bench::loadAverage().c_str());

    test::EngineProcess engine;
    if (!engine.startAtHome()) {
        std::fprintf(stderr, "the stand-in engine did not start\n");
        return 1;
    }
    const std::optional<std::string> small = fillProject(engine.client(), "Three plans", 3);
    const std::optional<std::string> large = fillProject(engine.client(), "Many plans", plans);
    if (!small || !large) {
        std::fprintf(stderr, "the stand-in engine did not take the projects\n");
        return 1;
    }

    const std::string floorName = "floor: 3 plans";
    const std::string largeName = std::to_string(plans) + " plans";
    std::vector<Case> cases{{floorName, *small, {}, {}, {}}, {largeName, *large, {}, {}, {}}};
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < cases.size(); ++turn) {
            Case& c = cases[(turn + static_cast<std::size_t>(round)) % cases.size()];
            if (!measure(engine, program, c, settle, seconds))
                return 1;
            std::printf("round %d  %-16s %6.2f%% of a core  %5.2f frames/s\n", round, c.name.c_str(),
                        c.spanShares.back(), c.framesPerSecond.back());
            std::fflush(stdout);
        }
    }

    std::printf("\nThe window idle on a project's Overview, %d s spans after %d s, %d rounds, %s\n"
                "%% of a core: over each span median [min-max]; in each %d s window p50 / p99; frames a second\n",
                seconds, settle, rounds, qPrintable(program), kWindowSeconds);
    for (Case& c : cases) {
        const auto [low, high] = std::minmax_element(c.spanShares.begin(), c.spanShares.end());
        std::printf("  %-16s %6.2f%% [%.2f-%.2f]  windows %5.2f%% / %5.2f%%  %5.2f frames/s\n", c.name.c_str(),
                    bench::median(c.spanShares), *low, *high, bench::percentile(c.windowShares, 0.5),
                    bench::percentile(c.windowShares, 0.99), bench::median(c.framesPerSecond));
        bench::keptSamples()[c.name] = c.windowShares;
    }
    std::printf("\nHeadline, by the %d s windows:\n", kWindowSeconds);
    bench::printRatio("the Overview at " + largeName, largeName, "3 plans", floorName, "% of a core");
    const double floor = bench::median(cases[0].windowShares);
    const double measured = bench::median(cases[1].windowShares);
    const double bound = std::min(1.0, 2 * floor + 0.5);
    std::printf("  goal: at most %.2f %% of a core (1 %%, and twice the floor plus 0.5 points): %s\n", bound,
                measured <= bound ? "met" : "MISSED");
    bench::printLoad();
    return 0;
}
