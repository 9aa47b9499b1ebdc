// The window backgrounds drawn on the CPU at the default window size: the still layers (drawn once per change
// of theme or size) and the aurora as the software scene graph draws it, beside the floor, the same image
// filled with the canvas colour. With a graphics API the aurora is a mesh shaded on the GPU instead;
// AmbientWindowBench measures that in a real window. Rounds are interleaved (ten of each case, shuffled); the
// headline at the end gives every background over the floor by the medians of all frames, with p99 and the
// load.
#include "../Headline.h"
#include "design/ambient/AmbientPainter.h"
#include "design/theme/Palette.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace pindrel;

namespace {

const QSize frameSize(1440, 940);

// Times each frame of the loop into the samples kept under `name`, in milliseconds.
template <class Draw>
void frames(benchmark::State& state, const std::string& name, Draw draw)
{
    std::vector<double>& kept = bench::keptSamples()[name];
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        QImage frame = draw();
        benchmark::DoNotOptimize(frame.constBits());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - from;
        state.SetIterationTime(took.count());
        kept.push_back(took.count() * 1e3);
    }
}

AmbientInputs inputs(Ambience ambience)
{
    const Palette palette = Palette::resolve(Accent::violet, Appearance::dark);
    return {ambience, palette.canvas, tint(Accent::violet), 1.0, palette.hairline};
}

// The floor: an image of the same size painted with one radial gradient of the tint over the canvas colour.
void gradientFill(benchmark::State& state)
{
    const QColor canvas = Palette::resolve(Accent::violet, Appearance::dark).canvas;
    QRadialGradient glow(QPointF(frameSize.width() * 0.3, frameSize.height() * 0.2), frameSize.width() * 0.6);
    glow.setColorAt(0, tint(Accent::violet));
    glow.setColorAt(1, canvas);
    frames(state, "fill", [&] {
        QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), glow);
        painter.end();
        return frame;
    });
}
BENCHMARK(gradientFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void auroraFrame(benchmark::State& state)
{
    const AmbientInputs in = inputs(Ambience::aurora);
    double t = 851'234'567.0;
    frames(state, "aurora", [&] {
        t += 0.05;
        return renderAmbient(in, frameSize, 1.0, t);
    });
}
BENCHMARK(auroraFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void staticBackground(benchmark::State& state)
{
    const auto ambience = static_cast<Ambience>(state.range(0));
    const AmbientInputs in = inputs(ambience);
    frames(state, rawValue(ambience).toStdString(), [&] { return renderAmbient(in, frameSize, 1.0, 0); });
    state.SetLabel(rawValue(ambience).toStdString());
}
BENCHMARK(staticBackground)->Arg(int(Ambience::flare))->Arg(int(Ambience::nebula))->Arg(int(Ambience::grid))
    ->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    std::vector<char*> args = bench::interleavedRounds(argc, argv, 10);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nA 1440 x 940 background drawn on the CPU, per frame, medians of all rounds:\n");
    const std::string floor = "the image painted with one radial gradient";
    bench::printRatio("aurora, one drifting frame", "aurora", floor, "fill", "ms");
    for (const Ambience still : {Ambience::flare, Ambience::nebula, Ambience::grid}) {
        const std::string name = rawValue(still).toStdString();
        bench::printRatio(name + ", drawn once per theme or size", name, floor, "fill", "ms");
    }
    bench::printLoad();
    benchmark::Shutdown();
    return 0;
}
