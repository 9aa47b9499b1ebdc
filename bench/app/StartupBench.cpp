// From process start to the first drawn frame, and resident memory then, for the application's window
// against the stand-in engine (in its own process, answering) beside a bare Qt Quick window (the floor), both
// started afresh, one after the other, in every iteration. The headline at the end gives the window over the
// floor by the medians of all starts, with p99, resident memory and the load. PINDREL_BENCH_PROBE names
// another first_frame_probe to measure (an earlier build).
#include "../Headline.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Engine {
    QTemporaryDir dir;
    QProcess process;
    QString socket() const { return dir.path() + "/run/pindreld.sock"; }
    Engine()
    {
        QDir().mkpath(dir.path() + "/home");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PINDREL_STATE_DIR", dir.path() + "/state");
        env.insert("HOME", dir.path() + "/home");
        process.setProcessEnvironment(env);
        process.start(PINDREL_ENGINE_BINARY, {"--socket", socket()});
        process.waitForStarted(5000);
        for (int i = 0; i < 100 && !QFileInfo::exists(socket()); ++i)
            QThread::msleep(50);
        QThread::msleep(200);
    }
    ~Engine()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

QString probeBinary()
{
    const QString other = qEnvironmentVariable("PINDREL_BENCH_PROBE");
    return other.isEmpty() ? QStringLiteral(PINDREL_PROBE_BINARY) : other;
}

double p99(const std::vector<double>& v)
{
    return pindrel::bench::percentile(v, 0.99);
}

struct Start {
    double seconds = 0;
    double residentKb = 0;
    double peakKb = 0;
    double cpuMs = -1; ///< -1 where the probe does not say (an earlier build)
    double faults = -1; ///< pages first touched; -1 where the probe does not say
};

// One start of `program`, to its first frame; nullopt when it drew none.
std::optional<Start> startOnce(const QProcessEnvironment& env, const QString& program, const QStringList& arguments)
{
    QProcess probe;
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(program, arguments);
    QByteArray line;
    while (!line.contains('\n') && probe.waitForReadyRead(30000))
        line += probe.readAllStandardOutput();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    probe.waitForFinished(10000);
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() < 3 || fields[0] != "frame")
        return std::nullopt;
    return Start{seconds, fields[1].toDouble(), fields[2].toDouble(), fields.size() > 3 ? fields[3].toDouble() : -1,
                 fields.size() > 4 ? fields[4].toDouble() : -1};
}

// Each iteration starts both windows one after the other, so that both see the same load on the machine;
// which starts first alternates from iteration to iteration, so neither always finds the caches the other
// warmed. The time is the application's, the bare window's and the ratio are counters beside it.
void appWindowBesideBare(benchmark::State& state)
{
    static Engine engine;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    static int round = 0;
    for (auto _ : state) {
        std::optional<Start> bare;
        std::optional<Start> app;
        if (round++ % 2 == 0) {
            bare = startOnce(env, PINDREL_BARE_PROBE_BINARY, {});
            app = startOnce(env, probeBinary(), {engine.socket()});
        } else {
            app = startOnce(env, probeBinary(), {engine.socket()});
            bare = startOnce(env, PINDREL_BARE_PROBE_BINARY, {});
        }
        if (!bare || !app) {
            state.SkipWithError("a probe drew no frame");
            break;
        }
        state.SetIterationTime(app->seconds);
        state.counters["bare_ms"] = bare->seconds * 1e3;
        state.counters["time_ratio"] = app->seconds / bare->seconds;
        state.counters["rss_kB"] = app->residentKb;
        state.counters["peak_kB"] = app->peakKb;
        state.counters["bare_rss_kB"] = bare->residentKb;
        state.counters["rss_ratio"] = app->residentKb / bare->residentKb;
        auto& kept = pindrel::bench::keptSamples();
        kept["app"].push_back(app->seconds * 1e3);
        kept["bare"].push_back(bare->seconds * 1e3);
        kept["appRss"].push_back(app->residentKb / 1024);
        if (app->cpuMs >= 0 && bare->cpuMs >= 0) {
            kept["appCpu"].push_back(app->cpuMs);
            kept["bareCpu"].push_back(bare->cpuMs);
        }
        kept["bareRss"].push_back(bare->residentKb / 1024);
        if (app->faults >= 0 && bare->faults >= 0) {
            kept["appFaults"].push_back(app->faults);
            kept["bareFaults"].push_back(bare->faults);
        }
    }
}

} // namespace

BENCHMARK(appWindowBesideBare)->UseManualTime()->Iterations(1)->Repetitions(20)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nFrom process start to the first frame drawn, medians of all starts (goal at most 2x; memory 1.7x):\n");
    const char* floor = "a bare Qt Quick window with one text, its own program";
    pindrel::bench::printRatio("the application's window", "app", floor, "bare", "ms");
    pindrel::bench::printRatio("its CPU time to then, all threads", "appCpu", floor, "bareCpu", "ms");
    pindrel::bench::printRatio("its resident memory then", "appRss", floor, "bareRss", "MiB");
    pindrel::bench::printRatio("its page faults to then", "appFaults", floor, "bareFaults", "faults");
    pindrel::bench::printLoad();
    benchmark::Shutdown();
    return 0;
}
