// A 100,000-row, 6-column table built with the data table kit beside a bare Qt Quick TableView over the same
// model, in the same run: the time to the first drawn screen and the cost of scrolling one page (the frame
// after the jump included). Each iteration is timed on its own; the counters give the median and the 99th
// percentile in milliseconds, of the wall clock and of the process's CPU time (the figure to compare on a
// shared, busy machine). `frameOnly` is the cost of drawing an unchanged frame, the floor of a scroll.
#include "../Percentile.h"
#include "design/env/ThemeProvider.h"

#include <QAbstractTableModel>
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
        required property var display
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

/// Times one iteration by the wall clock (which the benchmark reports) and by CPU time.
class Sample {
public:
    Sample() : cpu_(cpuMs()) { wall_.start(); }
    void record(benchmark::State& state, std::vector<double>& wall, std::vector<double>& cpu)
    {
        const double elapsed = double(wall_.nsecsElapsed()) / 1e6;
        cpu.push_back(cpuMs() - cpu_);
        wall.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e3);
    }

private:
    QElapsedTimer wall_;
    double cpu_;
};

/// A window showing one of the two tables.
struct Screen {
    QQuickWindow window;
    std::unique_ptr<QQuickItem> table;
    QObject* flickable = nullptr;

    explicit Screen(bool useKit)
    {
        Views& v = views();
        table.reset(qobject_cast<QQuickItem*>(
            v.component(useKit).createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(&v.model)}})));
        table->setParentItem(window.contentItem());
        window.resize(windowSize);
        table->setSize(QSizeF(windowSize));
        flickable = useKit ? table->property("view").value<QObject*>() : table.get();
    }
    QImage draw() { return window.grabWindow(); }
};

void percentiles(benchmark::State& state, std::vector<double>& ms, const std::string& name)
{
    if (ms.empty())
        return;
    state.counters[name + "_median_ms"] = pindrel::bench::percentile(ms, 0.50);
    state.counters[name + "_p99_ms"] = pindrel::bench::percentile(ms, 0.99);
}

void report(benchmark::State& state, std::vector<double>& wall, std::vector<double>& cpu)
{
    percentiles(state, wall, "wall");
    percentiles(state, cpu, "cpu");
    state.SetLabel(state.range(0) ? "kit" : "bare TableView");
}

void firstScreen(benchmark::State& state)
{
    const bool useKit = state.range(0) != 0;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        Sample sample;
        auto screen = std::make_unique<Screen>(useKit);
        QImage frame = screen->draw();
        benchmark::DoNotOptimize(frame.constBits());
        sample.record(state, wall, cpu);
        if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty() && wall.size() == 1)
            frame.save(QString::fromLocal8Bit(folder) + (useKit ? "/kit.png" : "/bare.png"));
        screen.reset();
    }
    report(state, wall, cpu);
}
BENCHMARK(firstScreen)->Arg(0)->Arg(1)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

void scrollPage(benchmark::State& state)
{
    const bool useKit = state.range(0) != 0;
    Screen screen(useKit);
    screen.draw();
    const double page = windowSize.height() - 28;
    const double end = 30.0 * rowCount - windowSize.height();
    double y = 0;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        y = y + page > end ? 0 : y + page;
        Sample sample;
        screen.flickable->setProperty("contentY", y);
        QImage frame = screen.draw();
        benchmark::DoNotOptimize(frame.constBits());
        sample.record(state, wall, cpu);
    }
    report(state, wall, cpu);
}
BENCHMARK(scrollPage)->Arg(0)->Arg(1)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

void frameOnly(benchmark::State& state)
{
    Screen screen(state.range(0) != 0);
    screen.draw();
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        Sample sample;
        QImage frame = screen.draw();
        benchmark::DoNotOptimize(frame.constBits());
        sample.record(state, wall, cpu);
    }
    report(state, wall, cpu);
}
BENCHMARK(frameOnly)->Arg(0)->Arg(1)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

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
