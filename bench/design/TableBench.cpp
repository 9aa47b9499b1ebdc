// A 100,000-row, 6-column table built with the data table kit beside a bare Qt Quick TableView over the same
// model, in the same run: the time to the first drawn screen and the cost of scrolling one page (the frame
// after the jump included). Every iteration runs one round of each, in alternating order, so that both see the
// same machine; each round is timed on its own. The counters give the median and the 99th percentile in
// milliseconds of each, by the wall clock and by the process's CPU time (the figure to compare on a shared,
// busy machine), and the kit's median over the bare view's. `frameOnly` is the cost of drawing an unchanged
// frame, the floor of a scroll.
#include "../Percentile.h"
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
#include <ctime>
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
    QQmlEngine engine;
    QQmlComponent bare{&engine};
    QQmlComponent kit{&engine};
    Views()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent importer(&engine);
        importer.setData("import QtQml\nimport Pindrel.Design\nQtObject {}\n", QUrl());
        std::unique_ptr<QObject>(importer.create());
        pindrel::ThemeProvider::of(engine)->setSystemAppearance(pindrel::Appearance::dark);
        bare.setData(bareQml, QUrl(QStringLiteral("qrc:/bench/Bare.qml")));
        kit.setData(kitQml, QUrl(QStringLiteral("qrc:/bench/Kit.qml")));
        if (bare.isError() || kit.isError())
            qFatal("%s%s", qPrintable(bare.errorString()), qPrintable(kit.errorString()));
    }
    QQmlComponent& component(bool useKit) { return useKit ? kit : bare; }
};

std::unique_ptr<Views> shared;

Views& views()
{
    if (!shared)
        shared = std::make_unique<Views>();
    return *shared;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// A window showing one of the two tables.
struct Screen {
    QQuickWindow window;
    std::unique_ptr<QQuickItem> table;
    QObject* flickable = nullptr;

    explicit Screen(bool useKit)
    {
        Views& v = views();
        // The panel a table sits on, so that saved frames look as on screen.
        window.setColor(pindrel::ThemeProvider::of(v.engine)->palette().panel);
        table.reset(qobject_cast<QQuickItem*>(
            v.component(useKit).createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(&v.model)}})));
        table->setParentItem(window.contentItem());
        window.resize(windowSize);
        table->setSize(QSizeF(windowSize));
        flickable = useKit ? table->property("view").value<QObject*>() : table.get();
    }
    QImage draw() { return window.grabWindow(); }
};

/// Deletes what the views handed to the event loop, as the window's loop would between frames.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/// Both tables' samples of one benchmark: [0] the bare view, [1] the kit.
struct Samples {
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
};

/// Runs `round(useKit)` for both tables, bare first on even iterations and kit first on odd ones, and times
/// each; then, untimed, `tidy(useKit)`. The kit's time is the iteration's time.
template <typename Round, typename Tidy>
void alternate(benchmark::State& state, Samples& samples, Round&& round, Tidy&& tidy)
{
    size_t iteration = 0;
    for (auto _ : state) {
        double kitMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool useKit = (turn == 1) != (iteration % 2 == 1);
            const double cpuStart = cpuMs();
            QElapsedTimer wall;
            wall.start();
            round(useKit);
            const double elapsed = double(wall.nsecsElapsed()) / 1e6;
            samples.wall[useKit].push_back(elapsed);
            samples.cpu[useKit].push_back(cpuMs() - cpuStart);
            if (useKit)
                kitMs = elapsed;
            tidy(useKit);
            settle();
        }
        state.SetIterationTime(kitMs / 1e3);
        ++iteration;
    }
}

void report(benchmark::State& state, const Samples& samples)
{
    for (const char* clock : {"wall", "cpu"}) {
        const auto& of = std::string(clock) == "wall" ? samples.wall : samples.cpu;
        double median[2] = {};
        for (int useKit = 0; useKit < 2; ++useKit) {
            if (of[useKit].empty())
                return;
            const std::string name = std::string(useKit ? "kit_" : "bare_") + clock;
            median[useKit] = pindrel::bench::percentile(of[useKit], 0.50);
            state.counters[name + "_median_ms"] = median[useKit];
            state.counters[name + "_p99_ms"] = pindrel::bench::percentile(of[useKit], 0.99);
        }
        state.counters[std::string(clock) + "_kit_over_bare"] = median[1] / median[0];
    }
}

void firstScreen(benchmark::State& state)
{
    Samples samples;
    bool saved[2] = {};
    std::unique_ptr<Screen> screen;
    QImage frame;
    alternate(
        state, samples,
        [&](bool useKit) {
            screen = std::make_unique<Screen>(useKit);
            frame = screen->draw();
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool useKit) {
            screen.reset();
            if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty() && !saved[useKit]) {
                frame.save(QString::fromLocal8Bit(folder) + (useKit ? "/kit.png" : "/bare.png"));
                saved[useKit] = true;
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
    Samples samples;
    QImage frame;
    alternate(state, samples, [&](bool useKit) {
        y[useKit] = y[useKit] + page > end ? 0 : y[useKit] + page;
        screens[useKit]->flickable->setProperty("contentY", y[useKit]);
        frame = screens[useKit]->draw();
        benchmark::DoNotOptimize(frame.constBits());
    }, [&](bool) { frame = QImage(); });
    report(state, samples);
}
BENCHMARK(scrollPage)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

void frameOnly(benchmark::State& state)
{
    std::unique_ptr<Screen> screens[2] = {std::make_unique<Screen>(false), std::make_unique<Screen>(true)};
    for (auto& screen : screens)
        screen->draw();
    Samples samples;
    QImage frame;
    alternate(state, samples, [&](bool useKit) {
        frame = screens[useKit]->draw();
        benchmark::DoNotOptimize(frame.constBits());
    }, [&](bool) { frame = QImage(); });
    report(state, samples);
}
BENCHMARK(frameOnly)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
