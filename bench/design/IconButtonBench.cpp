// Rows of icon buttons as the long lists draw them (three a row, one of them disabled on every other row) in a
// recycling ListView, beside the floor: the same ListView with a plain Text glyph in place of each button.
//   open   the list made over 5,000 rows, to its first frame;
//   scroll the list moved one page down (back to the top after its far end), to the next frame: the rows are
//          reused and take their next row's symbols, names and state.
// Every iteration runs one round of each, in alternating order, so that both see the same machine. The counters
// give the median and the 99th percentile in milliseconds by the wall clock and by the process's CPU time (the
// figure to compare on a shared, busy machine), and the buttons' median over the floor's.
#include "../InterleavedRounds.h"
#include "../WindowFrames.h"
#include "design/env/ThemeProvider.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)

namespace {

const QSize windowSize(400, 800);
constexpr double rowHeight = 30;
constexpr int rows = 5000;

QByteArray listQml(const QByteArray& cell)
{
    return R"(
import QtQuick
import Pindrel.Design
ListView {
    model: )" + QByteArray::number(rows) + R"(
    reuseItems: true
    cacheBuffer: 0
    boundsBehavior: Flickable.StopAtBounds
    delegate: Row {
        id: row
        required property int index
        height: )" + QByteArray::number(rowHeight) + R"(
        spacing: 4
)" + cell + R"(
    }
}
)";
}

const QByteArray buttonsQml = listQml(R"(
        IconButton { anchors.verticalCenter: parent.verticalCenter; systemImage: row.index % 3 ? "pencil" : "play.circle"; help: "Rename run " + row.index }
        IconButton { anchors.verticalCenter: parent.verticalCenter; systemImage: "stop.circle"; help: "Stop"; enabled: row.index % 2 === 0 }
        IconButton { anchors.verticalCenter: parent.verticalCenter; systemImage: "trash"; help: "Delete run " + row.index }
)");

// The least a row of three symbols draws: three glyphs of the same font and size in the same boxes.
const QByteArray glyphsQml = listQml(R"(
        Text { width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter; font.family: Symbols.family; font.pixelSize: 14; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; text: Symbols.glyph(row.index % 3 ? "pencil" : "play.circle") }
        Text { width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter; font.family: Symbols.family; font.pixelSize: 14; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; text: Symbols.glyph("stop.circle") }
        Text { width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter; font.family: Symbols.family; font.pixelSize: 14; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; text: Symbols.glyph("trash") }
)");

/// One engine, both documents compiled once: the runs time building and drawing, not compiling.
struct Views {
    pindrel::bench::DesignEngine design;
    QQmlComponent buttons{&design.engine};
    QQmlComponent glyphs{&design.engine};
    Views()
    {
        pindrel::ThemeProvider::of(design.engine)->setSystemAppearance(pindrel::Appearance::dark);
        buttons.setData(buttonsQml, QUrl(QStringLiteral("qrc:/bench/Buttons.qml")));
        glyphs.setData(glyphsQml, QUrl(QStringLiteral("qrc:/bench/Glyphs.qml")));
        if (buttons.isError() || glyphs.isError())
            qFatal("%s%s", qPrintable(buttons.errorString()), qPrintable(glyphs.errorString()));
    }
};

std::unique_ptr<Views> shared;

Views& views()
{
    if (!shared)
        shared = std::make_unique<Views>();
    return *shared;
}

struct Screen {
    QQuickWindow window;
    std::unique_ptr<QQuickItem> list;

    explicit Screen(bool floor)
    {
        Views& v = views();
        window.setColor(pindrel::ThemeProvider::of(v.design.engine)->palette().panel);
        list.reset(qobject_cast<QQuickItem*>((floor ? v.glyphs : v.buttons).create()));
        list->setParentItem(window.contentItem());
        window.resize(windowSize);
        list->setSize(QSizeF(windowSize));
    }
    QImage draw() { return pindrel::bench::drawFrame(window); }
};

void report(benchmark::State& state, const pindrel::bench::Samples& samples)
{
    static const std::string names[2] = {"buttons", "glyphs"};
    pindrel::bench::recordFigures(state, samples.wall, "wall", names);
    pindrel::bench::recordFigures(state, samples.cpu, "cpu", names);
}

void open(benchmark::State& state)
{
    pindrel::bench::Samples samples;
    std::unique_ptr<Screen> screen;
    QImage frame;
    pindrel::bench::alternate(
        state, samples, [](bool) {},
        [&](bool floor) {
            screen = std::make_unique<Screen>(floor);
            frame = screen->draw();
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool) {
            screen.reset();
            frame = QImage();
        });
    report(state, samples);
}
BENCHMARK(open)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void scroll(benchmark::State& state)
{
    std::unique_ptr<Screen> screens[2] = {std::make_unique<Screen>(false), std::make_unique<Screen>(true)};
    double y[2] = {};
    for (auto& screen : screens)
        screen->draw();
    const double page = windowSize.height() - rowHeight;
    const double end = rowHeight * rows - windowSize.height();
    pindrel::bench::Samples samples;
    QImage frame;
    pindrel::bench::alternate(
        state, samples, [](bool) {},
        [&](bool floor) {
            y[floor] = y[floor] + page > end ? 0 : y[floor] + page;
            screens[floor]->list->setProperty("contentY", y[floor]);
            frame = screens[floor]->draw();
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool) { frame = QImage(); });
    report(state, samples);
}
BENCHMARK(scroll)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Icon buttons over their floor (the same list with a plain Text glyph for each button):\n"
                "the counters *_buttons_over_glyphs are the ratio of medians by each clock.\nload: %s\n",
                pindrel::bench::loadAverage().c_str());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("load: %s\n", pindrel::bench::loadAverage().c_str());
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
