// From launch to what the user sees: the application (first_frame_probe: the application's own run) against the
// stand-in engine running at its default place with a project, a plan and its connections, beside a bare Qt
// Quick window in a program of its own (the floor), both started afresh, one after the other, in every round,
// the order alternating. Each probe prints its moments (FirstFrame.h); the bench times each line from the
// launch: the first frame presented, the first frame drawn with the window mapped and its content in place
// (the application: the sidebar and the active project's Overview; the floor: its text), and for the
// application the first such frame after the engine monitor's first reading (what the window says of the
// engine is known).
//
// Printed: every moment's median and p99 over all starts as a ratio to the floor's first picture with content,
// the goal (the application's first picture with content at most twice the floor's), CPU time, resident memory
// and page faults at the first frame, and the load.
//
// Needs a display: run it under `xvfb-run -a -s "-screen 0 3000x2000x24"`. PINDREL_BENCH_ROUNDS sets the rounds
// (default 16); PINDREL_BENCH_PROBE names another first_frame_probe to measure in place of this build's, and
// PINDREL_BENCH_BEFORE one to measure beside it in every round (an earlier build).
#include "../Headline.h"
#include "../WindowProcess.h"
#include "design/theme/ThemeSelection.h"
#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pindrel;
using bench::envInt;

QString probeBinary()
{
    const QString other = qEnvironmentVariable("PINDREL_BENCH_PROBE");
    return other.isEmpty() ? QStringLiteral(PINDREL_PROBE_BINARY) : other;
}

struct Moment {
    double ms = 0; ///< from the launch
    double residentKb = 0;
    double peakKb = 0;
    double cpuMs = 0;
    double faults = 0;
};

/// One start of `program`, its moments by name; empty when it printed none in time.
std::map<std::string, Moment> startOnce(const QProcessEnvironment& env, const QString& program)
{
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::map<std::string, Moment> moments;
    QByteArray pending;
    QElapsedTimer clock;
    clock.start();
    probe.start(program, {});
    while (probe.waitForReadyRead(30000)) {
        const double at = double(clock.nsecsElapsed()) / 1e6;
        pending += probe.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> f = pending.left(end).trimmed().split(' ');
            pending.remove(0, end + 1);
            if (f.size() >= 5)
                moments[f[0].toStdString()] = {at, f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()};
        }
    }
    if (!probe.waitForFinished(10000)) {
        probe.kill();
        probe.waitForFinished(5000);
    }
    return moments;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = std::max(1, envInt("PINDREL_BENCH_ROUNDS", 16));
    std::printf("load before: %s\n", bench::loadAverage().c_str());

    test::EngineProcess engine;
    if (!engine.startAtHome()) {
        std::fprintf(stderr, "the stand-in engine did not start\n");
        return 1;
    }
    std::string project;
    try {
        project = test::makeReadyPlan(engine.client(), "Orders to warehouse 7").project.id;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "filling the engine: %s\n", e.what());
        return 1;
    }

    QTemporaryDir config;
    QProcessEnvironment env = engine.environment();
    env.insert("XDG_CONFIG_HOME", config.path());
    for (const char* name : {"PINDREL_MOTION", "PINDREL_SIM_SPEED", "QT_SCALE_FACTOR", "QT_QUICK_BACKEND",
                             "QMLSCENE_DEVICE", "QSG_RHI_BACKEND", "QT_LOGGING_RULES"})
        env.remove(name);
    {
        // Where the application keeps its settings: the project it opens on.
        QSettings settings(config.path() + "/pindrel.org/Pindrel.conf", QSettings::IniFormat);
        settings.setValue("project.active", QString::fromStdString(project));
        settings.setValue("theme.selection", ThemeSelection().json());
    }

    // An earlier build's probe, where named, starts in every round too; the three take turns in the order.
    const QString before = qEnvironmentVariable("PINDREL_BENCH_BEFORE");
    std::vector<std::pair<std::string, QString>> programs{{"bare", QStringLiteral(PINDREL_BARE_PROBE_BINARY)},
                                                          {"app", probeBinary()}};
    if (!before.isEmpty())
        programs.push_back({"before", before});
    auto& kept = bench::keptSamples();
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, std::map<std::string, Moment>> started;
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const auto& [name, program] = programs[(turn + static_cast<std::size_t>(round)) % programs.size()];
            started[name] = startOnce(env, program);
            if (!started[name].count("shown") || (name != "bare" && !started[name].count("settled"))) {
                std::fprintf(stderr, "round %d: the %s probe did not show its window\n", round, name.c_str());
                return 1;
            }
        }
        std::map<std::string, Moment>& bare = started["bare"];
        std::map<std::string, Moment>& window = started["app"];
        std::printf("round %2d  window: frame %6.0f ms, shown %6.0f ms, settled %6.0f ms   bare: frame %6.0f ms, shown %6.0f ms\n",
                    round, window["frame"].ms, window["shown"].ms, window["settled"].ms, bare["frame"].ms,
                    bare["shown"].ms);
        if (!before.isEmpty())
            std::printf("          before: frame %6.0f ms, shown %6.0f ms, settled %6.0f ms\n", started["before"]["frame"].ms,
                        started["before"]["shown"].ms, started["before"]["settled"].ms);
        std::fflush(stdout);
        for (const auto& [name, moments] : started)
            for (const auto& [moment, at] : moments)
                kept[name + " " + moment].push_back(at.ms);
        kept["appCpu"].push_back(window["frame"].cpuMs);
        kept["bareCpu"].push_back(bare["frame"].cpuMs);
        kept["appRss"].push_back(window["frame"].residentKb / 1024);
        kept["bareRss"].push_back(bare["frame"].residentKb / 1024);
        kept["appFaults"].push_back(window["frame"].faults);
        kept["bareFaults"].push_back(bare["frame"].faults);
    }

    std::printf("\nFrom launch, medians of %d starts of each (goal: the first picture with content at most 2x the floor's):\n",
                rounds);
    const std::string floor = "a bare Qt Quick window with one text, its own program, mapped with its text";
    bench::printRatio("the window mapped with the sidebar and the Overview", "app shown", floor, "bare shown", "ms");
    bench::printRatio("the same once the engine's first reading is in", "app settled", floor, "bare shown", "ms");
    bench::printRatio("the first frame presented (mapped or not)", "app frame", "the floor's first frame",
                      "bare frame", "ms");
    if (!before.isEmpty()) {
        bench::printRatio("an earlier build, mapped with its content", "before shown", floor, "bare shown", "ms");
        bench::printRatio("an earlier build, its first reading in", "before settled", floor, "bare shown", "ms");
        bench::printRatio("this build's first reading in, over the earlier build's", "app settled", "earlier build",
                          "before settled", "ms");
    }
    const double ratio = bench::median(kept["app shown"]) / bench::median(kept["bare shown"]);
    std::printf("  goal: the first picture with content at most 2x the floor's: %.2fx %s\n", ratio,
                ratio <= 2.0 ? "met" : "MISSED");
    std::printf("At the first frame:\n");
    bench::printRatio("CPU time, all threads", "appCpu", "the floor", "bareCpu", "ms");
    bench::printRatio("resident memory", "appRss", "the floor", "bareRss", "MiB");
    bench::printRatio("page faults", "appFaults", "the floor", "bareFaults", "faults");
    bench::printLoad();
    return 0;
}
