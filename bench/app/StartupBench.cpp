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
// (default 16); PINDREL_BENCH_PROBE names another first_frame_probe to measure (an earlier build).
#include "../Headline.h"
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

namespace {

using namespace pindrel;

int envInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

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

    auto& kept = bench::keptSamples();
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, Moment> bare;
        std::map<std::string, Moment> window;
        if (round % 2 == 0) {
            bare = startOnce(env, QStringLiteral(PINDREL_BARE_PROBE_BINARY));
            window = startOnce(env, probeBinary());
        } else {
            window = startOnce(env, probeBinary());
            bare = startOnce(env, QStringLiteral(PINDREL_BARE_PROBE_BINARY));
        }
        if (!bare.count("shown") || !window.count("shown") || !window.count("settled")) {
            std::fprintf(stderr, "round %d: a probe did not show its window\n", round);
            return 1;
        }
        std::printf("round %2d  window: frame %6.0f ms, shown %6.0f ms, settled %6.0f ms   bare: frame %6.0f ms, shown %6.0f ms\n",
                    round, window["frame"].ms, window["shown"].ms, window["settled"].ms, bare["frame"].ms,
                    bare["shown"].ms);
        std::fflush(stdout);
        for (const char* moment : {"frame", "shown", "settled"})
            kept[std::string("app ") + moment].push_back(window[moment].ms);
        for (const char* moment : {"frame", "shown"})
            kept[std::string("bare ") + moment].push_back(bare[moment].ms);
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
