// Every sidebar row clicked in turn in the application's window, on a large project and on a small one, the
// floor. One stand-in engine in its own process holds both projects, filled through its routes (LargeProject.h)
// while it runs its simulations fast, then started again at the speed of real time with the same state: the
// large project has 1,000 plans, 5,000 runs of each kind (comparisons, reconciliations, snapshots), 100
// streams and 200 schedules; the floor 3 plans with a run of each kind each, a stream and a schedule, so that
// its pages show rows too. Each round starts the window afresh (sidebar_click_probe: the window built through
// its composition root, on the project made active in its settings) and clicks every row once; rounds
// alternate the two projects, the order turning from round to round.
//
// Printed per row, for both projects: the time from the click to the first picture that differs (the
// sidebar's selection included; median and p99 over rounds), the ratio of the medians, the longest GUI-thread
// stall from the click to the end of the row's dwell (p99), then the headline over every click, the goal (each
// row within 1.5x the floor, no stall over 100 ms) and the load.
//
// Needs a display: run it under `xvfb-run -a -s "-screen 0 3000x2000x24"`. PINDREL_BENCH_PLANS, _RUNS,
// _STREAMS and _SCHEDULES size the large project; PINDREL_BENCH_ROUNDS sets the rounds (default 3),
// PINDREL_BENCH_DWELL each row's time after its click (default 2500 ms), PINDREL_BENCH_SETTLE the time the
// window settles before the first click (default 6000 ms); PINDREL_BENCH_PROBE names another probe (an earlier
// build's).
#include "../Headline.h"
#include "LargeProject.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "design/theme/ThemeSelection.h"
#include "tests/engine/EngineProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace pindrel;

int envInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

constexpr double kGoalRatio = 1.5;
constexpr double kGoalStallMs = 100;
// Fast enough that every run of a wave settles within a step or two of the simulation.
constexpr double kFillSpeed = 10000;

struct Row {
    std::vector<double> changeMs; ///< clicks that changed the picture within the dwell
    std::vector<double> stallMs;
    int unchanged = 0;
};

struct Case {
    std::string name;
    std::string project;
    std::map<std::string, Row> rows;
    std::vector<std::string> order;
};

/// One round of one case: a fresh window, every row clicked once.
bool measure(const test::EngineProcess& engine, const QString& probe, Case& c, int settle, int dwell)
{
    QTemporaryDir config;
    const QString settingsFile = config.path() + "/settings.ini";
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue("project.active", QString::fromStdString(c.project));
        ThemeSelection selection;
        selection.appearance = AppearancePreference::light;
        settings.setValue("theme.selection", selection.json());
    }
    QProcessEnvironment env = engine.environment();
    env.insert("XDG_CONFIG_HOME", config.path());
    env.remove("PINDREL_MOTION");
    env.remove("PINDREL_SIM_SPEED");
    env.remove("QT_SCALE_FACTOR");
    // The probe reads the window back from the X display.
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(probe, {QString::fromStdString(engine.socketPath()), settingsFile, QString::number(settle),
                          QString::number(dwell)});
    const int limit = settle + 20 * (dwell + 2000) + 60000;
    if (!process.waitForFinished(limit)) {
        std::fprintf(stderr, "the probe did not finish its round\n");
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    bool done = false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.value(0) == "done")
            done = true;
        if (f.value(0) != "click" || f.size() < 4)
            continue;
        const std::string id = f[1].toStdString();
        if (std::find(c.order.begin(), c.order.end(), id) == c.order.end())
            c.order.push_back(id);
        Row& row = c.rows[id];
        const double change = f[2].toDouble();
        if (change < 0)
            ++row.unchanged;
        else
            row.changeMs.push_back(change);
        row.stallMs.push_back(f[3].toDouble());
    }
    if (!done)
        std::fprintf(stderr, "the probe ended early (exit %d)\n", process.exitCode());
    return done;
}

std::vector<double> all(const Case& c, std::vector<double> Row::*field)
{
    std::vector<double> out;
    for (const auto& [id, row] : c.rows)
        out.insert(out.end(), (row.*field).begin(), (row.*field).end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ProjectSize large;
    large.plans = std::max(4, envInt("PINDREL_BENCH_PLANS", 1000));
    large.runs = envInt("PINDREL_BENCH_RUNS", 5000);
    large.streams = envInt("PINDREL_BENCH_STREAMS", 100);
    large.schedules = envInt("PINDREL_BENCH_SCHEDULES", 200);
    const bench::ProjectSize small{3, 3, 1, 1};
    const int rounds = std::max(1, envInt("PINDREL_BENCH_ROUNDS", 3));
    const int dwell = std::max(500, envInt("PINDREL_BENCH_DWELL", 2500));
    const int settle = envInt("PINDREL_BENCH_SETTLE", 6000);
    const QString other = qEnvironmentVariable("PINDREL_BENCH_PROBE");
    const QString probe = other.isEmpty() ? QStringLiteral(PINDREL_PROBE_BINARY) : other;
    std::printf("load before: %s\n", bench::loadAverage().c_str());

    test::EngineProcess engine;
    engine.setSimSpeed(kFillSpeed);
    if (!engine.startAtHome()) {
        std::fprintf(stderr, "the stand-in engine did not start\n");
        return 1;
    }
    QElapsedTimer filling;
    filling.start();
    const std::optional<std::string> smallID = bench::fillProject(engine.client(), "Three plans", small);
    const std::optional<std::string> largeID = bench::fillProject(engine.client(), "Many plans", large);
    if (!smallID || !largeID)
        return 1;
    // The windows meet the engine as it runs for a user: its simulations at the speed of real time.
    engine.stop();
    engine.setSimSpeed(1);
    if (!engine.startAtHome()) {
        std::fprintf(stderr, "the stand-in engine did not start again\n");
        return 1;
    }
    const DaemonClient client = engine.client();
    std::printf("filled in %.1f s: %d plans, %zu comparisons, %zu reconciliations, %zu snapshots, %d streams, "
                "%d schedules\n",
                double(filling.elapsed()) / 1e3, large.plans, comparisons(client, *largeID).size(),
                reconciliations(client, *largeID).size(), snapshots(client, *largeID).size(), large.streams,
                large.schedules);
    std::fflush(stdout);

    const std::string floorName = "floor: 3 plans";
    const std::string largeName = std::to_string(large.plans) + " plans";
    std::vector<Case> cases{{floorName, *smallID, {}, {}}, {largeName, *largeID, {}, {}}};
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < cases.size(); ++turn) {
            Case& c = cases[(turn + static_cast<std::size_t>(round)) % cases.size()];
            if (!measure(engine, probe, c, settle, dwell))
                return 1;
            std::printf("round %d  %s done\n", round, c.name.c_str());
            std::fflush(stdout);
        }
    }

    const Case& floor = cases[0];
    const Case& many = cases[1];
    std::printf("\nA click on each sidebar row to the first changed picture, ms (median p99), and the longest GUI "
                "stall to the end of its %d ms dwell (p99), %d rounds\n",
                dwell, rounds);
    std::printf("  %-16s %21s %21s %7s %16s\n", "row", floorName.c_str(), largeName.c_str(), "ratio",
                "stall floor/many");
    bool met = !many.order.empty();
    double worstStall = 0;
    for (const std::string& id : many.order) {
        const Row& f = floor.rows.count(id) ? floor.rows.at(id) : Row{};
        const Row& m = many.rows.at(id);
        const double fm = bench::median(f.changeMs);
        const double mm = bench::median(m.changeMs);
        const double ratio = fm > 0 ? mm / fm : 0;
        const double stall = bench::percentile(m.stallMs, 0.99);
        worstStall = std::max(worstStall, stall);
        const bool rowMet = ratio > 0 && ratio <= kGoalRatio && stall <= kGoalStallMs && m.unchanged == 0;
        met = met && rowMet;
        std::printf("  %-16s %8.0f %8.0f%s %8.0f %8.0f%s %6.2fx %7.0f %7.0f  %s\n", id.c_str(), fm,
                    bench::percentile(f.changeMs, 0.99), f.unchanged ? "*" : " ", mm,
                    bench::percentile(m.changeMs, 0.99), m.unchanged ? "*" : " ", ratio,
                    bench::percentile(f.stallMs, 0.99), stall, rowMet ? "met" : "MISSED");
    }
    std::printf("  (* a click left the picture unchanged for its whole dwell)\n");

    std::printf("\nHeadline, every click:\n");
    bench::keptSamples()[floorName] = all(floor, &Row::changeMs);
    bench::keptSamples()[largeName] = all(many, &Row::changeMs);
    bench::keptSamples()[floorName + " stall"] = all(floor, &Row::stallMs);
    bench::keptSamples()[largeName + " stall"] = all(many, &Row::stallMs);
    bench::printRatio("click to changed picture at " + largeName, largeName, "3 plans", floorName, "ms");
    bench::printRatio("longest GUI stall at " + largeName, largeName + " stall", "3 plans", floorName + " stall",
                      "ms");
    std::printf("  goal: every row within %.1fx the floor's median and no GUI stall over %.0f ms (longest p99 "
                "%.0f ms): %s\n",
                kGoalRatio, kGoalStallMs, worstStall, met ? "met" : "MISSED");
    bench::printLoad();
    return 0;
}
