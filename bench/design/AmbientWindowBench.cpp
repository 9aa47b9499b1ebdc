// The window background in a real Qt Quick window (1440 × 940 points, shown on the display), texture upload
// and scene-graph drawing included: the process's CPU time per second of wall time while the aurora drifts,
// beside the floor, the same window showing the still canvas colour. Per-frame counters give the median and
// 99th percentile of the process CPU spent between two presented frames. Rounds interleave the cases and
// looks (PINDREL_BENCH_ROUNDS, default 3); the end prints each case's median share of a core over the rounds
// and its ratio to the floor in the same look, the frame splits' aurora frame over the plain one, and the load.
//
// Needs a display: run it under `xvfb-run -s "-screen 0 3000x2000x24"`; QT_SCALE_FACTOR=2 measures device
// pixel ratio 2. PINDREL_BENCH_SECONDS sets the measured span (default 5 s, and for the drifting aurora one
// whole colour cycle, 40 s: it waits up to 10 s between frames, so a shorter span may record none);
// PINDREL_BENCH_FRAMES names a folder to save the last frame of each case in.
#include "../Headline.h"
#include "../WindowFrames.h"
#include "design/env/ThemeProvider.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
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

/// % of a core, one per round, by (scene, dark).
std::map<std::pair<int, int>, std::vector<double>> shares;

/// The frame splits' medians and p99s of CPU ms per frame: plain, then aurora.
struct Split {
    std::string label;
    double plain50, plain99, aurora50, aurora99;
};
std::vector<Split> splits;

void windowBackground(benchmark::State& state, Scene scene, bool dark)
{
    if (!shared)
        shared = std::make_unique<pindrel::bench::DesignEngine>();
    const auto appearance = dark ? AppearancePreference::dark : AppearancePreference::light;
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
    std::vector<double>& roundShares = shares[{int(scene), int(dark)}];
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
        roundShares.push_back(cpu / elapsed * 100.0);
        spanCpu = cpu;
        state.SetIterationTime(elapsed / 1e3);
    }
    const std::vector<double> frames = stamps.intervals();
    state.counters["core_pct"] = roundShares.back();
    const double presented = double(frames.size() + (frames.empty() ? 0 : 1));
    state.counters["frames_per_s"] = presented / seconds;
    // All the span's CPU shared among its frames: for the drifting aurora, what each frame costs with the
    // waits between frames included (frame_cpu_* there span the seconds between two frames alike).
    state.counters["span_cpu_per_frame_ms"] = presented > 0 ? spanCpu / presented : 0;
    state.counters["frame_cpu_median_ms"] = pindrel::bench::percentile(frames, 0.5);
    state.counters["frame_cpu_p99_ms"] = pindrel::bench::percentile(frames, 0.99);
    state.counters["dpr"] = window.effectiveDevicePixelRatio();
    state.SetLabel(std::string(sceneName(scene)) + (dark ? ", dark" : ", light"));
    if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty())
        window.grabWindow().save(QStringLiteral("%1/window-%2-%3-dpr%4.png")
                                     .arg(QString::fromLocal8Bit(folder))
                                     .arg(int(scene))
                                     .arg(dark ? "dark" : "light")
                                     .arg(window.effectiveDevicePixelRatio()));
    window.hide();
}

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
    splits.push_back({std::string(label) + (dark ? ", dark" : ", light"), plain50,
                      pindrel::bench::percentile(frames[0], 0.99), aurora50, pindrel::bench::percentile(frames[1], 0.99)});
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

// The headline: each background's share of a core over its floor in the same look, and each frame split.
void printSummary(double dpr)
{
    std::printf("\nDPR %.0f: %% of a core, median [min-max] over rounds, over the floor (the still canvas colour) in the\n"
                "same look; a redrawn case is over the canvas colour redrawn as often\n", dpr);
    for (const auto& [key, s] : shares) {
        if (s.empty() || key.first == int(Scene::stillColour))
            continue;
        const Scene floorScene = key.first == int(Scene::redrawnAurora) ? Scene::redrawnColour : Scene::stillColour;
        const auto floor = shares.find({int(floorScene), key.second});
        const double base = floor == shares.end() ? 0 : pindrel::bench::median(floor->second);
        const auto [low, high] = std::minmax_element(s.begin(), s.end());
        const double share = pindrel::bench::median(s);
        std::printf("  %-58s %-5s %6.2f%% [%.2f-%.2f]  %5.2fx the floor's %.2f%%\n", sceneName(Scene(key.first)),
                    key.second ? "dark" : "light", share, *low, *high, base > 0 ? share / base : 0.0, base);
    }
    for (const Split& s : splits)
        std::printf("  %s: the aurora's frame %.2fx the plain one (%.2f ms p99 %.2f; plain %.2f ms p99 %.2f)\n",
                    s.label.c_str(), s.plain50 > 0 ? s.aurora50 / s.plain50 : 0.0, s.aurora50, s.aurora99, s.plain50,
                    s.plain99);
    pindrel::bench::printLoad();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int rounds = qEnvironmentVariableIsSet("PINDREL_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("PINDREL_BENCH_ROUNDS") : 3;
    // Round by round, every case in both looks, so that a change in the machine's load falls on all of them.
    for (int round = 0; round < rounds; ++round)
        for (const bool dark : {false, true})
            for (const Scene scene : {Scene::stillColour, Scene::redrawnColour, Scene::redrawnAurora, Scene::aurora,
                                      Scene::auroraReduceMotion, Scene::nebula})
                benchmark::RegisterBenchmark(("windowBackground/round" + std::to_string(round)).c_str(),
                                             windowBackground, scene, dark)
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary(qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR") : 1);
    shared.reset();
    return 0;
}
