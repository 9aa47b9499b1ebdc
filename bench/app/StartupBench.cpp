// From process start to the first drawn frame, and resident memory then, for the application's window
// against the stand-in engine (in its own process, answering) beside a bare Qt Quick window, each started
// afresh per iteration.
#include "../Percentile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

double p99(const std::vector<double>& v)
{
    return pindrel::bench::percentile(v, 0.99);
}

void startToFirstFrame(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    double rss = 0, peak = 0;
    for (auto _ : state) {
        QProcess probe;
        probe.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        probe.start(program, arguments);
        QByteArray line;
        while (!line.contains('\n') && probe.waitForReadyRead(30000))
            line += probe.readAllStandardOutput();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 3 || fields[0] != "frame") {
            state.SkipWithError("the probe drew no frame");
            break;
        }
        rss = fields[1].toDouble();
        peak = fields[2].toDouble();
        probe.waitForFinished(10000);
    }
    state.counters["rss_kB"] = rss;
    state.counters["peak_kB"] = peak;
}

void appWindow(benchmark::State& state)
{
    static Engine engine;
    startToFirstFrame(state, PINDREL_PROBE_BINARY, {engine.socket()});
}

void bareQuickWindow(benchmark::State& state)
{
    startToFirstFrame(state, PINDREL_BARE_PROBE_BINARY, {});
}

} // namespace

BENCHMARK(bareQuickWindow)->UseManualTime()->Iterations(1)->Repetitions(20)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);
BENCHMARK(appWindow)->UseManualTime()->Iterations(1)->Repetitions(20)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p99", p99);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
