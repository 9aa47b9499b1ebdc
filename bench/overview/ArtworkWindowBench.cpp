// The overview's sync artwork in a real Qt Quick window of the overview's size (1440 x 940 points, the
// ambient background under it as the real window has it): the process's CPU time per second of wall time
// while the artwork shows, beside two floors, the same window with the artwork's still frame (reduce motion)
// and the window with the ambient background alone. The artwork shows twice: with its motion as the window
// decides it (still frames on a renderer that draws on the CPU, such as Xvfb's llvmpipe) and with motion forced
// on (PINDREL_MOTION=on), the cost of moving pictures there. Per-frame counters give the median and 99th
// percentile of the process CPU spent between two presented frames. Rounds interleave the cases and looks;
// the end prints each case's median share of a core with its spread over the rounds and its ratio to the
// floor of the ambient background alone.
//
// What it leaves out: this is the overview's scene alone, not the application's window. The sidebar, the
// toolbar, the overview's tallies, panels and lists, their polling of the engine and the tray are not drawn
// or run here; the application's own window at the same look costs more than this.
//
// Needs a display: run it under `xvfb-run -s "-screen 0 3000x2000x24"`; QT_SCALE_FACTOR=2 measures device
// pixel ratio 2. PINDREL_BENCH_SECONDS sets each measured span (default 40 s: the aurora's colour cycle and
// eight of the artwork's 5 s cycles), PINDREL_BENCH_ROUNDS the rounds (default 3); PINDREL_BENCH_FRAMES names
// a folder to save the last frame of each case in.
#include "../Percentile.h"
#include "../WindowFrames.h"
#include "design/ambient/SceneBuffers.h"
#include "design/ambient/WindowMotion.h"
#include "design/env/ThemeProvider.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_OverviewPlugin)

namespace {

using namespace pindrel;
using pindrel::bench::FrameStamps;
using pindrel::bench::processCpuMs;
using pindrel::bench::spin;

const QSize windowSize(1440, 940);

enum class Scene { ambient = 0, still = 1, running = 2, forced = 3 };

const char* sceneName(Scene s)
{
    switch (s) {
    case Scene::ambient: return "floor: ambient background alone";
    case Scene::still: return "floor: artwork's still frame";
    case Scene::running: return "artwork, motion as detected";
    case Scene::forced: return "artwork, motion forced on";
    }
    return "";
}

/// Whether the last window drew on the CPU, as WindowMotion found it.
int cpuRenderer = -1;

std::unique_ptr<pindrel::bench::DesignEngine> shared;

struct Figures {
    std::vector<double> shares;     ///< % of a core, one per round
    std::vector<double> frames;     ///< CPU ms between presented frames, every round
    std::vector<double> artworkFps; ///< frames the artwork drew per second, one per round
    std::vector<double> windowFps;  ///< frames presented per second, one per round
};
std::map<std::pair<int, int>, Figures> results; // (scene, dark)

int seconds()
{
    return qEnvironmentVariableIsSet("PINDREL_BENCH_SECONDS") ? qEnvironmentVariableIntValue("PINDREL_BENCH_SECONDS") : 40;
}

void overviewWindow(benchmark::State& state, Scene scene, bool dark)
{
    if (!shared)
        shared = std::make_unique<pindrel::bench::DesignEngine>();
    ThemeProvider* theme = ThemeProvider::of(shared->engine);
    theme->setSelection({Accent::violet, dark ? AppearancePreference::dark : AppearancePreference::light, Ambience::aurora});
    theme->setReduceMotion(false);

    // The artwork where the overview's hero has it; only the artwork is still in the still case, the
    // background drifts as in the real window.
    const QByteArray artwork = scene == Scene::ambient ? QByteArray()
                               : "    SyncArtwork {\n"
                                 "        x: 560; y: 96; width: 420; height: 260\n"
                                 "        stages: OverviewWords.stages\n"
                                 "        period: 5.0\n"
                                 "        reduceMotion: " +
                                     QByteArray(scene == Scene::still ? "true" : "false") + "\n    }\n";
    const QByteArray qml = "import QtQuick\nimport Pindrel.Design\nimport Pindrel.Overview\nItem {\n"
                           "    AmbientBackground { anchors.fill: parent }\n" +
                           artwork + "}\n";
    if (scene == Scene::forced)
        qputenv("PINDREL_MOTION", "on");
    else
        qunsetenv("PINDREL_MOTION");
    const auto shown = pindrel::bench::showScene(shared->engine, qml, QUrl(QStringLiteral("qrc:/bench/Overview.qml")), windowSize);
    if (!shown->item) {
        state.SkipWithError(qPrintable(shown->error));
        return;
    }
    QQuickItem* item = shown->item.get();
    QQuickWindow& window = shown->window;
    QObject* canvas = item->findChild<QObject*>(QStringLiteral("syncCanvas"));
    auto drawn = [&] { return canvas ? canvas->property("frames").toInt() : 0; };

    FrameStamps stamps(window);

    spin(1000); // the first frames, shader compilation and the first upload
    cpuRenderer = WindowMotion::of(&window)->cpuRenderer() ? 1 : 0;
    Figures& figures = results[{int(scene), int(dark)}];
    for (auto _ : state) {
        stamps.start();
        const int drawn0 = drawn();
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = processCpuMs();
        spin(seconds() * 1000);
        const double cpu = processCpuMs() - cpu0;
        const double elapsed = double(wall.nsecsElapsed()) / 1e6;
        stamps.stop();
        figures.shares.push_back(cpu / elapsed * 100.0);
        figures.artworkFps.push_back((drawn() - drawn0) / (elapsed / 1e3));
        state.SetIterationTime(elapsed / 1e3);
        state.counters["core_pct"] = figures.shares.back();
        state.counters["artwork_frames_per_s"] = figures.artworkFps.back();
    }
    const std::vector<double> frames = stamps.intervals();
    figures.frames.insert(figures.frames.end(), frames.begin(), frames.end());
    figures.windowFps.push_back(double(stamps.count()) / seconds());
    state.counters["frames_per_s"] = figures.windowFps.back();
    state.counters["frame_cpu_median_ms"] = pindrel::bench::percentile(frames, 0.5);
    state.counters["frame_cpu_p99_ms"] = pindrel::bench::percentile(frames, 0.99);
    state.counters["dpr"] = window.effectiveDevicePixelRatio();
    state.SetLabel(std::string(sceneName(scene)) + (dark ? ", dark" : ", light"));
    if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty())
        window.grabWindow().save(QStringLiteral("%1/overview-%2-%3-dpr%4.png")
                                     .arg(QString::fromLocal8Bit(folder))
                                     .arg(int(scene))
                                     .arg(dark ? "dark" : "light")
                                     .arg(window.effectiveDevicePixelRatio()));
    window.hide();
}

void printSummary(double dpr)
{
    std::printf("\nDPR %.0f, %d s spans, renderer on the %s: %% of a core median [min-max] over rounds, ratio to the\n"
                "floor of the ambient background alone in the same look; CPU ms per presented frame p50/p99\n"
                "Left out: this is the overview's artwork over the ambient background alone, not the application's\n"
                "window; its sidebar, top bar, the overview's tallies, panels and lists and their polling of the engine\n"
                "are neither drawn nor run, so the application's window at the same look costs more than these figures\n",
                dpr, seconds(), cpuRenderer == 1 ? "CPU" : cpuRenderer == 0 ? "GPU" : "unknown");
    for (const auto& [key, f] : results) {
        if (f.shares.empty())
            continue;
        const auto [low, high] = std::minmax_element(f.shares.begin(), f.shares.end());
        const auto floor = results.find({int(Scene::ambient), key.second});
        const double base = floor == results.end() ? 0 : pindrel::bench::median(floor->second.shares);
        std::printf("  %-34s %-5s %6.2f%% [%.2f-%.2f] %5.2fx  frame %6.1f / %6.1f ms  window %5.1f fps  artwork %5.1f fps\n",
                    sceneName(Scene(key.first)), key.second ? "dark" : "light", pindrel::bench::median(f.shares),
                    *low, *high, base > 0 ? pindrel::bench::median(f.shares) / base : 0.0,
                    pindrel::bench::percentile(f.frames, 0.5), pindrel::bench::percentile(f.frames, 0.99),
                    pindrel::bench::median(f.windowFps), pindrel::bench::median(f.artworkFps));
    }
    if (QFile file(QStringLiteral("/proc/loadavg")); file.open(QIODevice::ReadOnly))
        std::printf("load: %s\n", file.readLine().trimmed().constData());
}

} // namespace

int main(int argc, char** argv)
{
    leaveOutDepthAndStencil(); // as the application's own window process
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int rounds = qEnvironmentVariableIsSet("PINDREL_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("PINDREL_BENCH_ROUNDS") : 3;
    // Round by round, every case in both looks, so that a change in the machine's load falls on all of them.
    for (int round = 0; round < rounds; ++round)
        for (const bool dark : {false, true})
            for (const Scene scene : {Scene::ambient, Scene::still, Scene::running, Scene::forced})
                benchmark::RegisterBenchmark(("overviewWindow/round" + std::to_string(round)).c_str(), overviewWindow,
                                             scene, dark)
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary(qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR") : 1);
    shared.reset();
    return 0;
}
