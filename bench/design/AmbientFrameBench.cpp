// The window backgrounds drawn on the CPU at the default window size: the still layers (drawn once per change
// of theme or size) and the aurora as the software scene graph draws it. With a graphics API the aurora is a
// mesh shaded on the GPU instead; AmbientWindowBench measures that in a real window.
#include "design/ambient/AmbientPainter.h"
#include "design/theme/Palette.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace pindrel;

static void auroraFrame(benchmark::State& state)
{
    const Palette palette = Palette::resolve(Accent::violet, Appearance::dark);
    const AmbientInputs in{Ambience::aurora, palette.canvas, tint(Accent::violet), 1.0, palette.hairline};
    double t = 851'234'567.0;
    for (auto _ : state) {
        QImage frame = renderAmbient(in, QSize(1440, 940), 1.0, t);
        benchmark::DoNotOptimize(frame.constBits());
        t += 0.05;
    }
}
BENCHMARK(auroraFrame)->Unit(benchmark::kMillisecond);

static void staticBackground(benchmark::State& state)
{
    const Palette palette = Palette::resolve(Accent::violet, Appearance::dark);
    const auto ambience = static_cast<Ambience>(state.range(0));
    const AmbientInputs in{ambience, palette.canvas, tint(Accent::violet), 1.0, palette.hairline};
    for (auto _ : state) {
        QImage frame = renderAmbient(in, QSize(1440, 940), 1.0, 0);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetLabel(rawValue(ambience).toStdString());
}
BENCHMARK(staticBackground)->Arg(int(Ambience::flare))->Arg(int(Ambience::nebula))->Arg(int(Ambience::grid))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
