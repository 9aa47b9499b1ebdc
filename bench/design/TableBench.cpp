// A 100,000-row, 6-column table built with the data table kit beside a bare Qt Quick TableView over the same
// model, in the same run: the time to the first drawn screen and the cost of scrolling one page (the frame
// after the jump included). Every iteration runs one round of each, in alternating order, so that both see the
// same machine; each round is timed on its own. The counters give the median and the 99th percentile in
// milliseconds of each, by the wall clock and by the process's CPU time (the figure to compare on a shared,
// busy machine), and the kit's median over the bare view's. `frameOnly` is the cost of drawing an unchanged
// frame, the floor of a scroll.
#include "../InterleavedRounds.h"
#include "../WindowFrames.h"
#include "design/env/ThemeProvider.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)

namespace {

constexpr int rowCount = 100'000;
constexpr int columnCount = 6;
const QSize windowSize(1000, 700);

/// Six columns of comparison rows; each column also answers as a role of column 0, which the kit reads.
class RowsModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ::rowCount; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ::columnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int column = role == Qt::DisplayRole ? index.column() : role - Qt::UserRole;
        const int r = index.row();
        switch (column) {
        case 0: return QStringLiteral("public.order_line_items_%1").arg(r);
        case 1: return QString::number(qlonglong(r) * 7919 % 10'000'000);
        case 2: return QString::number(r % 211);
        case 3: return r % 5 == 0 ? QStringLiteral("Drift") : QStringLiteral("In sync");
        case 4: return QStringLiteral("%1 min ago").arg(r % 60);
        case 5: return QStringLiteral("snapshot-%1").arg(4812 + r);
        }
        return {};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names{{Qt::DisplayRole, "display"}};
        for (int c = 0; c < ::columnCount; ++c)
            names.insert(Qt::UserRole + c, QByteArray("c") + QByteArray::number(c));
        return names;
    }
};

const QByteArray bareQml = R"(
import QtQuick
TableView {
    readonly property var widths: [388, 110, 80, 100, 110, 140]
    columnWidthProvider: (column) => widths[column]
    rowHeightProvider: () => 30
    clip: true
    delegate: Text {
        required property string display
        text: display
        font.family: "Inter"
        font.pixelSize: 12
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideMiddle
    }
}
)";

const QByteArray kitQml = R"(
import QtQuick
import Pindrel.Design
DataTable {
    columns: [
        TableKit.column({ title: "Table", kind: ColumnKind.Identifier, role: "c0" }),
        TableKit.column({ title: "Rows", width: 110, kind: ColumnKind.Numeric, role: "c1" }),
        TableKit.column({ title: "Differing", width: 80, kind: ColumnKind.Numeric, role: "c2" }),
        TableKit.column({ title: "State", width: 100, role: "c3" }),
        TableKit.column({ title: "Checked", width: 110, role: "c4", emphasis: CellEmphasis.Secondary }),
        TableKit.column({ title: "Run", width: 140, kind: ColumnKind.Identifier, role: "c5", emphasis: CellEmphasis.Tertiary })
    ]
}
)";

/// One engine, both documents compiled once: the runs time building and drawing, not compiling.
struct Views {
    RowsModel model;
    pindrel::bench::DesignEngine design;
    QQmlEngine& engine = design.engine;
    QQmlComponent bare{&engine};
    QQmlComponent kit{&engine};
    Views()
    {
        pindrel::ThemeProvider::of(engine)->setSystemAppearance(pindrel::Appearance::dark);
        bare.setData(bareQml, QUrl(QStringLiteral("qrc:/bench/Bare.qml")));
        kit.setData(kitQml, QUrl(QStringLiteral("qrc:/bench/Kit.qml")));
        if (bare.isError() || kit.isError())
            qFatal("%s%s", qPrintable(bare.errorString()), qPrintable(kit.errorString()));
    }
    QQmlComponent& component(bool floor) { return floor ? bare : kit; }
};

std::unique_ptr<Views> shared;

Views& views()
{
    if (!shared)
        shared = std::make_unique<Views>();
    return *shared;
}

/// A window showing one of the two tables: the kit's, or the bare view when `floor`.
struct Screen {
    QQuickWindow window;
    std::unique_ptr<QQuickItem> table;
    QObject* flickable = nullptr;

    explicit Screen(bool floor)
    {
        Views& v = views();
        // The panel a table sits on, so that saved frames look as on screen.
        window.setColor(pindrel::ThemeProvider::of(v.engine)->palette().panel);
        table.reset(qobject_cast<QQuickItem*>(
            v.component(floor).createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(&v.model)}})));
        table->setParentItem(window.contentItem());
        window.resize(windowSize);
        table->setSize(QSizeF(windowSize));
        flickable = floor ? table.get() : table->property("view").value<QObject*>();
    }
    QImage draw() { return window.grabWindow(); }
};

/// Counters of both clocks: the kit's and the bare view's medians and 99th percentiles, and the kit over bare.
void report(benchmark::State& state, const pindrel::bench::Samples& samples)
{
    static const std::string names[2] = {"kit", "bare"};
    pindrel::bench::recordFigures(state, samples.wall, "wall", names);
    pindrel::bench::recordFigures(state, samples.cpu, "cpu", names);
}

void firstScreen(benchmark::State& state)
{
    pindrel::bench::Samples samples;
    bool saved[2] = {};
    std::unique_ptr<Screen> screen;
    QImage frame;
    pindrel::bench::alternate(
        state, samples, [](bool) {},
        [&](bool floor) {
            screen = std::make_unique<Screen>(floor);
            frame = screen->draw();
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool floor) {
            screen.reset();
            if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty() && !saved[floor]) {
                frame.save(QString::fromLocal8Bit(folder) + (floor ? "/bare.png" : "/kit.png"));
                saved[floor] = true;
            }
            frame = QImage();
        });
    report(state, samples);
}
BENCHMARK(firstScreen)->UseManualTime()->Iterations(150)->Unit(benchmark::kMillisecond);

void scrollPage(benchmark::State& state)
{
    std::unique_ptr<Screen> screens[2] = {std::make_unique<Screen>(false), std::make_unique<Screen>(true)};
    double y[2] = {};
    for (auto& screen : screens)
        screen->draw();
    const double page = windowSize.height() - 28;
    const double end = 30.0 * rowCount - windowSize.height();
    pindrel::bench::Samples samples;
    QImage frame;
    pindrel::bench::alternate(
        state, samples, [](bool) {},
        [&](bool floor) {
            y[floor] = y[floor] + page > end ? 0 : y[floor] + page;
            screens[floor]->flickable->setProperty("contentY", y[floor]);
            frame = screens[floor]->draw();
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool) { frame = QImage(); });
    report(state, samples);
}
BENCHMARK(scrollPage)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

void frameOnly(benchmark::State& state)
{
    std::unique_ptr<Screen> screens[2] = {std::make_unique<Screen>(false), std::make_unique<Screen>(true)};
    for (auto& screen : screens)
        screen->draw();
    pindrel::bench::Samples samples;
    QImage frame;
    pindrel::bench::alternate(
        state, samples, [](bool) {},
        [&](bool floor) {
            frame = screens[floor]->draw();
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool) { frame = QImage(); });
    report(state, samples);
}
BENCHMARK(frameOnly)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Kit table over its floor (a bare TableView of plain Text cells over the same model, same window):\n"
                "the counters *_kit_over_bare are the ratio of medians by each clock.\nload: %s\n",
                pindrel::bench::loadAverage().c_str());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("load: %s\n", pindrel::bench::loadAverage().c_str());
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
