// The plans screen with 1,000 plans: from the engine's reply (the bytes of GET /v1/plans, each plan with its
// whole mapping, as the engine sends them) to the list's rows drawn in a 1184 x 800 window, beside the bare
// decode of the same reply. The list's own share is the difference: its rows worded, the table model reset,
// the rows on screen made and one frame drawn. Counters: the median and the 99th percentile in milliseconds
// by the wall clock and by the process's CPU time (the figure to compare on a shared, busy machine), and the
// reply's size. Every iteration runs one round of each, in alternating order, so that both see the same machine.
#include "../Percentile.h"
#include "client/core/DaemonClient.h"
#include "design/env/ThemeProvider.h"
#include "features/plans/coordinator/PlansCoordinator.h"
#include "features/plans/list/PlanListRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_PlansPlugin)

namespace {

using namespace pindrel;
using namespace std::chrono_literals;

constexpr int planCount = 1000;

/// A plan as a real project holds one: four paired tables of eight columns, checked a while ago (about 6 KB
/// of JSON, as the engine's 1,000-plan reply of 5.6 MB).
SavedPlan samplePlan(int i)
{
    SavedPlan p;
    p.id = "plan-" + std::to_string(i);
    p.name = "Orders to warehouse " + std::to_string(i);
    p.sourceConnectionID = "c-source";
    p.sourceDatabase = "shop_" + std::to_string(i % 7);
    p.targetConnectionID = "c-target";
    p.targetDatabase = "warehouse_" + std::to_string(i % 5);
    p.updatedAt = Timestamp(std::chrono::sys_days{std::chrono::year{2026} / 11 / 1});
    if (i % 3 != 0) {
        p.reconciledAt = p.updatedAt + std::chrono::hours(i % 240);
        p.lastDriftCount = i % 4;
        p.lastDriftBlocking = i % 11 == 0;
        p.lastUnmanagedTables = i % 2;
    }
    Mapping mapping;
    for (int t = 0; t < 4; ++t) {
        TablePair table;
        table.sourceTable = "table_" + std::to_string(t);
        table.targetTable = table.sourceTable;
        table.selected = true;
        table.rowEstimate = 10'000 * t;
        for (int c = 0; c < 8; ++c) {
            ColumnPair column;
            column.sourceColumn = "column_" + std::to_string(c);
            column.targetColumn = column.sourceColumn;
            column.included = true;
            column.key = c == 0;
            column.sourceType = c == 0 ? "bigint unsigned" : "varchar(255)";
            column.targetType = column.sourceType;
            table.columns.push_back(column);
        }
        mapping.pairs.push_back(table);
    }
    p.mapping = mapping;
    p.summary = MappingSummary{4, 4, 32, 0, 0, 0};
    return p;
}

std::string reply()
{
    json::Json items = json::Json::array();
    for (int i = 0; i < planCount; ++i)
        items.push_back(samplePlan(i).toJson());
    return json::Json{{"plans", items}}.dump();
}

/// The list as the plans page lays it out: the header and one PlanRow per plan in a scrolling view.
const QByteArray listQml = R"(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Plans
ColumnLayout {
    id: root
    required property PlansCoordinator coordinator
    required property var rows
    spacing: 0
    DataTableHeader {
        id: header
        Layout.fillWidth: true
        columns: [
            TableKit.column({ title: "NAME", width: 200, kind: ColumnKind.Text }),
            TableKit.column({ title: "SOURCE", width: 180, kind: ColumnKind.Text }),
            TableKit.column({ title: "TARGET", width: 180, kind: ColumnKind.Text }),
            TableKit.column({ title: "SCHEMAS CHECKED", width: 190, kind: ColumnKind.Text }),
            TableKit.column({ title: "", width: 110, kind: ColumnKind.Control }),
            TableKit.column({ title: "", kind: ColumnKind.Text })
        ]
    }
    ListView {
        id: list
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        model: root.rows
        delegate: PlanRow {
            width: list.width
            columnWidths: header.columnWidths
            coordinator: root.coordinator
        }
    }
}
)";

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Screen {
    QQmlEngine engine;
    PlansCoordinator coordinator;
    std::unique_ptr<PlanListRows> rows;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> list;

    Screen()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent importer(&engine);
        importer.setData("import QtQml\nimport Pindrel.Design\nQtObject {}\n", QUrl());
        std::unique_ptr<QObject>(importer.create());
        window.setColor(ThemeProvider::of(engine)->palette().panel);
        window.resize(1184, 800);
    }
    /// Shows `plans` in a fresh list, as a page opening on them does, and draws the frame.
    void show(const std::vector<SavedPlan>& plans, Timestamp now)
    {
        rows = std::make_unique<PlanListRows>();
        rows->setPlans(plans, now);
        QQmlComponent component(&engine);
        component.setData(listQml, QUrl(QStringLiteral("qrc:/bench/PlansList.qml")));
        list.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"coordinator", QVariant::fromValue<QObject*>(&coordinator)},
             {"rows", QVariant::fromValue<QObject*>(rows.get())}})));
        if (!list)
            qFatal("%s", qPrintable(component.errorString()));
        list->setParentItem(window.contentItem());
        list->setSize(QSizeF(window.size()));
        window.grabWindow();
    }
    void clear()
    {
        list.reset();
        rows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

void BM_ReplyToRowsShown(benchmark::State& state)
{
    const std::string body = reply();
    Screen screen;
    const Timestamp now = Timestamp(std::chrono::sys_days{std::chrono::year{2026} / 12 / 15});
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    std::size_t iteration = 0;
    for (auto _ : state) {
        double shownMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool shows = (turn == 1) != (iteration % 2 == 1);
            const double cpuStart = cpuMs();
            QElapsedTimer timer;
            timer.start();
            std::vector<SavedPlan> plans = DaemonClient::decodeList<SavedPlan>(body, "plans");
            if (shows)
                screen.show(plans, now);
            const double elapsed = double(timer.nsecsElapsed()) / 1e6;
            wall[shows].push_back(elapsed);
            cpu[shows].push_back(cpuMs() - cpuStart);
            if (shows) {
                shownMs = elapsed;
                screen.clear();
            }
            benchmark::DoNotOptimize(plans.data());
        }
        state.SetIterationTime(shownMs / 1e3);
        ++iteration;
    }
    const char* names[2] = {"decode", "shown"};
    for (int i = 0; i < 2; ++i) {
        state.counters[std::string(names[i]) + "_wall_p50_ms"] = bench::percentile(wall[i], 0.5);
        state.counters[std::string(names[i]) + "_wall_p99_ms"] = bench::percentile(wall[i], 0.99);
        state.counters[std::string(names[i]) + "_cpu_p50_ms"] = bench::percentile(cpu[i], 0.5);
        state.counters[std::string(names[i]) + "_cpu_p99_ms"] = bench::percentile(cpu[i], 0.99);
    }
    state.counters["reply_mb"] = double(body.size()) / 1e6;
}
BENCHMARK(BM_ReplyToRowsShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
