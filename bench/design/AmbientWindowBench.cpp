// The window background in a real Qt Quick window (1440 × 940 points, shown on the display), texture upload
// and scene-graph drawing included: the process's CPU time per second of wall time while the aurora drifts,
// beside the floor, the same window showing the still canvas colour. Per-frame counters give the median and
// 99th percentile of the process CPU spent between two presented frames.
//
// Needs a display: run it under `xvfb-run -s "-screen 0 3000x2000x24"`; QT_SCALE_FACTOR=2 measures device
// pixel ratio 2. PINDREL_BENCH_SECONDS sets the measured span (default 5 s, and for the drifting aurora one
// whole colour cycle, 40 s: it waits up to 10 s between frames, so a shorter span may record none);
// PINDREL_BENCH_FRAMES names a folder to save the last frame of each case in.
#include "../Percentile.h"
#include "../WindowFrames.h"
#include "design/env/ThemeProvider.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)

namespace {

using namespace pindrel;
using pindrel::bench::FrameStamps;
using pindrel::bench::processCpuMs;
using pindrel::bench::spin;

const QSize windowSize(1440, 940);
// The aurora's drift repeats every 40 seconds.
constexpr int auroraCycleSeconds = 40;

enum class Scene { stillColour = 0, aurora = 1, auroraReduceMotion = 2, nebula = 3, redrawnColour = 4, redrawnAurora = 5 };

const char* sceneName(Scene s)
{
    switch (s) {
    case Scene::stillColour: return "floor: still canvas colour";
    case Scene::aurora: return "aurora, animated";
    case Scene::auroraReduceMotion: return "aurora, reduce motion";
    case Scene::nebula: return "nebula (still)";
    case Scene::redrawnColour: return "floor of a frame: the canvas colour redrawn 20 times a second";
    case Scene::redrawnAurora: return "the cost of a frame: the aurora redrawn 20 times a second";
    }
    return "";
}

std::unique_ptr<pindrel::bench::DesignEngine> shared;

void windowBackground(benchmark::State& state)
{
    if (!shared)
        shared = std::make_unique<pindrel::bench::DesignEngine>();
    const auto scene = static_cast<Scene>(state.range(0));
    const auto appearance = state.range(1) ? AppearancePreference::dark : AppearancePreference::light;
    ThemeProvider* theme = ThemeProvider::of(shared->engine);
    const Ambience ambience = scene == Scene::nebula                                      ? Ambience::nebula
                              : scene == Scene::stillColour || scene == Scene::redrawnColour ? Ambience::none
                                                                                            : Ambience::aurora;
    theme->setSelection({Accent::violet, appearance, ambience});
    theme->setReduceMotion(scene == Scene::auroraReduceMotion);

    const QByteArray qml =
        scene == Scene::stillColour ? "import QtQuick\nimport Pindrel.Design\nRectangle { color: Theme.palette.canvas }\n"
        : scene == Scene::redrawnColour
            ? "import QtQuick\nimport Pindrel.Design\nRectangle {\n"
              "    property bool odd\n"
              "    color: odd ? Qt.lighter(Theme.palette.canvas, 1.01) : Theme.palette.canvas\n"
              "    Timer { interval: 50; repeat: true; running: true; onTriggered: parent.odd = !parent.odd }\n"
              "}\n"
        : scene == Scene::redrawnAurora
            ? "import QtQuick\nimport Pindrel.Design\nAmbientBackground {\n"
              "    property bool odd\n"
              "    fixedTime: odd ? 851234567 : 851234577\n"
              "    Timer { interval: 50; repeat: true; running: true; onTriggered: parent.odd = !parent.odd }\n"
              "}\n"
            : "import QtQuick\nimport Pindrel.Design\nAmbientBackground {}\n";
    const auto shown = pindrel::bench::showScene(shared->engine, qml, QUrl(QStringLiteral("qrc:/bench/Background.qml")), windowSize);
    if (!shown->item) {
        state.SkipWithError(qPrintable(shown->error));
        return;
    }
    QQuickWindow& window = shown->window;

    FrameStamps stamps(window);

    spin(1000); // the first frames, shader compilation and the first upload
    const int seconds = qEnvironmentVariableIsSet("PINDREL_BENCH_SECONDS")
                            ? qEnvironmentVariableIntValue("PINDREL_BENCH_SECONDS")
                        : scene == Scene::aurora ? auroraCycleSeconds
                                                 : 5;
    std::vector<double> shares;
    double spanCpu = 0;
    for (auto _ : state) {
        stamps.start();
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = processCpuMs();
        spin(seconds * 1000);
        const double cpu = processCpuMs() - cpu0;
        const double elapsed = double(wall.nsecsElapsed()) / 1e6;
        stamps.stop();
        shares.push_back(cpu / elapsed * 100.0);
        spanCpu = cpu;
        state.SetIterationTime(elapsed / 1e3);
    }
    const std::vector<double> frames = stamps.intervals();
    state.counters["core_pct"] = pindrel::bench::percentile(shares, 0.5);
    const double presented = double(frames.size() + (frames.empty() ? 0 : 1));
    state.counters["frames_per_s"] = presented / seconds;
    // All the span's CPU shared among its frames: for the drifting aurora, what each frame costs with the
    // waits between frames included (frame_cpu_* there span the seconds between two frames alike).
    state.counters["span_cpu_per_frame_ms"] = presented > 0 ? spanCpu / presented : 0;
    state.counters["frame_cpu_median_ms"] = pindrel::bench::percentile(frames, 0.5);
    state.counters["frame_cpu_p99_ms"] = pindrel::bench::percentile(frames, 0.99);
    state.counters["dpr"] = window.effectiveDevicePixelRatio();
    state.SetLabel(std::string(sceneName(scene)) + (state.range(1) ? ", dark" : ", light"));
    if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty())
        window.grabWindow().save(QStringLiteral("%1/window-%2-%3-dpr%4.png")
                                     .arg(QString::fromLocal8Bit(folder))
                                     .arg(int(scene))
                                     .arg(state.range(1) ? "dark" : "light")
                                     .arg(window.effectiveDevicePixelRatio()));
    window.hide();
}
BENCHMARK(windowBackground)
    ->ArgsProduct({{int(Scene::stillColour), int(Scene::redrawnColour), int(Scene::redrawnAurora), int(Scene::aurora),
                    int(Scene::auroraReduceMotion), int(Scene::nebula)},
                   {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Frame costs of two kinds in interleaved rounds of one window: `qml` shows the kind its `aurora` property
// names and flips `odd` 20 times a second; a round shows one kind, and the rounds alternate, so a change in the
// machine's load falls on both alike. The first frames of a round (the switch itself) are left out.
// PINDREL_BENCH_ROUNDS sets the rounds of each kind (default 10, one second each).
void alternatingRounds(benchmark::State& state, const QByteArray& qml, const char* label, const char* framesName)
{
    if (!shared)
        shared = std::make_unique<pindrel::bench::DesignEngine>();
    const bool dark = state.range(0) != 0;
    ThemeProvider* theme = ThemeProvider::of(shared->engine);
    theme->setSelection({Accent::violet, dark ? AppearancePreference::dark : AppearancePreference::light, Ambience::aurora});
    theme->setReduceMotion(false);
    const auto shown = pindrel::bench::showScene(shared->engine, qml, QUrl(QStringLiteral("qrc:/bench/Rounds.qml")), windowSize);
    if (!shown->item) {
        state.SkipWithError(qPrintable(shown->error));
        return;
    }
    QQuickItem* item = shown->item.get();
    QQuickWindow& window = shown->window;

    FrameStamps stamps(window);

    // Both kinds once before measuring: shader compilation and the first upload.
    for (const bool aurora : {true, false}) {
        item->setProperty("aurora", aurora);
        spin(500);
    }
    const int rounds = qEnvironmentVariableIsSet("PINDREL_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("PINDREL_BENCH_ROUNDS") : 10;
    constexpr int skipped = 3; // swaps at the start of a round: the switch, not a redraw
    std::vector<double> frames[2];
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        for (int round = 0; round < 2 * rounds; ++round) {
            const int kind = round % 2;
            item->setProperty("aurora", kind == 1);
            stamps.start();
            spin(1000);
            stamps.stop();
            const std::vector<double> drawn = stamps.intervals(skipped);
            frames[kind].insert(frames[kind].end(), drawn.begin(), drawn.end());
        }
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    }
    const double plain50 = pindrel::bench::percentile(frames[0], 0.5);
    const double aurora50 = pindrel::bench::percentile(frames[1], 0.5);
    state.counters["plain_p50_ms"] = plain50;
    state.counters["plain_p99_ms"] = pindrel::bench::percentile(frames[0], 0.99);
    state.counters["aurora_p50_ms"] = aurora50;
    state.counters["aurora_p99_ms"] = pindrel::bench::percentile(frames[1], 0.99);
    state.counters["aurora_over_plain"] = plain50 > 0 ? aurora50 / plain50 : 0;
    state.counters["frames"] = double(frames[0].size() + frames[1].size());
    state.counters["dpr"] = window.effectiveDevicePixelRatio();
    state.SetLabel(std::string(label) + (dark ? ", dark" : ", light"));
    if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty())
        window.grabWindow().save(QStringLiteral("%1/%2-%3-dpr%4.png")
                                     .arg(QString::fromLocal8Bit(folder), QString::fromLatin1(framesName))
                                     .arg(dark ? "dark" : "light")
                                     .arg(window.effectiveDevicePixelRatio()));
    window.hide();
}

// The cost of one frame, plain against aurora: each frame redraws either the canvas colour or a moved aurora.
void frameSplit(benchmark::State& state)
{
    alternatingRounds(state,
                      "import QtQuick\nimport Pindrel.Design\nItem {\n"
                      "    id: root\n"
                      "    property bool aurora\n"
                      "    property bool odd\n"
                      "    Rectangle {\n"
                      "        anchors.fill: parent; visible: !root.aurora\n"
                      "        color: !root.aurora && root.odd ? Qt.lighter(Theme.palette.canvas, 1.01) : Theme.palette.canvas\n"
                      "    }\n"
                      "    AmbientBackground {\n"
                      "        anchors.fill: parent; visible: root.aurora\n"
                      "        fixedTime: root.aurora && root.odd ? 851234567 : 851234577\n"
                      "    }\n"
                      "    Timer { interval: 50; repeat: true; running: true; onTriggered: root.odd = !root.odd }\n"
                      "}\n",
                      "plain vs aurora frame", "split");
}
BENCHMARK(frameSplit)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// What the background adds to a frame drawn for something else, as the overview's artwork draws them: a
// 420 × 260 point panel changes 20 times a second over the still canvas colour or over an aurora that stands
// still.
void frameOverStill(benchmark::State& state)
{
    alternatingRounds(state,
                      "import QtQuick\nimport Pindrel.Design\nItem {\n"
                      "    id: root\n"
                      "    property bool aurora\n"
                      "    property bool odd\n"
                      "    Rectangle { anchors.fill: parent; visible: !root.aurora; color: Theme.palette.canvas }\n"
                      "    AmbientBackground { anchors.fill: parent; visible: root.aurora; fixedTime: 851234567 }\n"
                      "    Rectangle {\n"
                      "        x: 560; y: 96; width: 420; height: 260; radius: 12\n"
                      "        color: root.odd ? Qt.rgba(0.5, 0.4, 0.9, 0.30) : Qt.rgba(0.5, 0.4, 0.9, 0.32)\n"
                      "    }\n"
                      "    Timer { interval: 50; repeat: true; running: true; onTriggered: root.odd = !root.odd }\n"
                      "}\n",
                      "a panel's frame over the still canvas vs the still aurora", "over-still");
}
BENCHMARK(frameOverStill)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
