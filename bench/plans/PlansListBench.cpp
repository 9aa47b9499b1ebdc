// The plans screen with 1,000 plans, as the window shows them: the plans page made and drawn while the
// engine has not answered, then GET /v1/plans asked of an engine in its own process answering with the
// reply of 1,000 plans (each with its whole mapping, as the engine sends it), to the page's rows drawn in a
// 1184 x 800 window. Beside it, in the same rounds and alternating order:
//   floor  the simplest correct way to the same rows on screen: the same reply read and decoded by the same
//          client off the GUI thread, the same list model filled and a bare ListView of plain Text cells of
//          the same columns and row height drawn;
//   reply  the bare exchange alone: the request written and the reply read to its end, nothing decoded.
// The headline is the page over its floor (median of each), and the rows on screen after the reply's end
// (less the bare exchange) of the page and of the floor, with p99, by wall clock and by the process's CPU
// time, with the load. Each is split where the reply has landed in the model: the part before it (reading,
// decoding, handing over) and the part after it (the rows made and drawn). Both must draw a full screenful.
#include "../Percentile.h"
#include "../WindowFrames.h"
#include "../client/BenchServer.h"
#include "client/core/DaemonClient.h"
#include "client/core/EngineHandle.h"
#include "client/core/RawRequest.h"
#include "client/plans/PlanRoutes.h"
#include "design/env/ThemeProvider.h"
#include "features/plans/coordinator/PlansCoordinator.h"
#include "features/plans/list/PlanListRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <future>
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

/// The floor: the same columns and row height as the page's rows, plain Text cells.
const QByteArray floorQml = R"(
import QtQuick
ListView {
    clip: true
    reuseItems: true
    delegate: Row {
        required property string name
        required property string source
        required property string target
        required property string checkTitle
        required property string age
        height: 40
        spacing: 12
        Text { width: 200; height: parent.height; text: name; verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight }
        Text { width: 180; height: parent.height; text: source; verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight }
        Text { width: 180; height: parent.height; text: target; verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight }
        Text { width: 120; height: parent.height; text: checkTitle; verticalAlignment: Text.AlignVCenter }
        Text { width: 70; height: parent.height; text: age; verticalAlignment: Text.AlignVCenter }
    }
}
)";

const Timestamp now = Timestamp(std::chrono::sys_days{std::chrono::year{2026} / 12 / 15});

/// The reply of 1,000 plans, and the engine that answers with it: started before the application's threads.
std::string body;
std::unique_ptr<bench::BenchServer> server;

struct Bench {
    bench::DesignEngine design;
    QQmlEngine& engine = design.engine;
    QQmlComponent page{&engine};
    QQmlComponent floor{&engine};
    QQuickWindow window;
    std::unique_ptr<EngineHandle> handle;

    Bench()
    {
        window.setColor(ThemeProvider::of(engine)->palette().panel);
        window.resize(1184, 800);
        page.setData("import Pindrel.Plans\nPlansListPage {}\n", QUrl(QStringLiteral("qrc:/bench/PlansPage.qml")));
        floor.setData(floorQml, QUrl(QStringLiteral("qrc:/bench/PlansFloor.qml")));
        handle = std::make_unique<EngineHandle>(DaemonClient(server->path(), std::chrono::seconds(60)));
    }

    /// The rows drawn under `item`: the list's delegates that show.
    static int rowsDrawn(QQuickItem* item)
    {
        QQuickItem* list = nullptr;
        QList<QQuickItem*> todo{item};
        while (!todo.isEmpty() && !list) {
            QQuickItem* at = todo.takeFirst();
            if (at->inherits("QQuickListView"))
                list = at;
            todo += at->childItems();
        }
        if (!list)
            return 0;
        int drawn = 0;
        const QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* row : content->childItems())
            if (row->isVisible() && row->height() > 0 && row->y() + row->height() > list->property("contentY").toReal()
                && row->y() < list->property("contentY").toReal() + list->height())
                ++drawn;
        return drawn;
    }

    std::unique_ptr<QQuickItem> make(QQmlComponent& component, const QVariantMap& inputs)
    {
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.createWithInitialProperties(inputs)));
        if (!item)
            qFatal("%s", qPrintable(component.errorString()));
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(window.size()));
        bench::drawFrame(window);
        return item;
    }
};

void BM_ReplyToRowsShown(benchmark::State& state)
{
    Bench views;
    const std::string request = RawRequest{"GET", "/v1/plans?project=", std::nullopt}.encoded();
    enum { page, floor, reply };
    const char* names[3] = {"page", "floor", "reply"};
    std::vector<double> wall[3];
    std::vector<double> cpu[3];
    // Wall time from the reply landing in the model to the frame, page and floor.
    std::vector<double> drawWall[2];
    int drawnRows[2] = {};
    std::size_t iteration = 0;
    for (auto _ : state) {
        double pageMs = 0;
        for (int turn = 0; turn < 3; ++turn) {
            const int kind = int((std::size_t(turn) + iteration) % 3);
            // Made and drawn before the clock starts: the screen is open, waiting for the engine.
            std::unique_ptr<PlansCoordinator> coordinator;
            std::unique_ptr<PlanListRows> rows;
            std::unique_ptr<QQuickItem> item;
            if (kind == page) {
                coordinator = std::make_unique<PlansCoordinator>();
                item = views.make(views.page, {{"coordinator", QVariant::fromValue<QObject*>(coordinator.get())},
                                               {"engine", QVariant::fromValue<QObject*>(nullptr)}});
                coordinator->setEngine(views.handle.get());
                bench::settle();
            } else if (kind == floor) {
                rows = std::make_unique<PlanListRows>();
                item = views.make(views.floor, {{"model", QVariant::fromValue<QObject*>(rows.get())}});
            }
            const double cpuStart = bench::processCpuMs();
            QElapsedTimer timer;
            timer.start();
            if (kind == page) {
                QEventLoop loop;
                QObject::connect(coordinator.get(), &PlansCoordinator::loadFinished, &loop, &QEventLoop::quit);
                coordinator->loadPlans();
                loop.exec();
                const qint64 landed = timer.nsecsElapsed();
                benchmark::DoNotOptimize(bench::drawFrame(views.window).constBits());
                drawWall[page].push_back(double(timer.nsecsElapsed() - landed) / 1e6);
                drawnRows[page] = Bench::rowsDrawn(item.get());
                if (coordinator->rows()->count() != planCount)
                    qFatal("the page shows %d plans", coordinator->rows()->count());
            } else if (kind == floor) {
                const DaemonClient client = views.handle->client();
                auto plans = std::async(std::launch::async, [&client] { return pindrel::plans(client, ""); });
                std::vector<SavedPlan> decoded = plans.get();
                const qint64 landed = timer.nsecsElapsed();
                rows->setPlans(decoded, now);
                benchmark::DoNotOptimize(bench::drawFrame(views.window).constBits());
                drawWall[floor].push_back(double(timer.nsecsElapsed() - landed) / 1e6);
                drawnRows[floor] = Bench::rowsDrawn(item.get());
            } else {
                bench::BareBuffer buffer;
                if (bench::bareExchange(server->path(), request, buffer) != bench::httpReply(body).size())
                    qFatal("the bare exchange fell short");
            }
            const double elapsed = double(timer.nsecsElapsed()) / 1e6;
            wall[kind].push_back(elapsed);
            cpu[kind].push_back(bench::processCpuMs() - cpuStart);
            if (kind == page)
                pageMs = elapsed;
            item.reset();
            rows.reset();
            coordinator.reset();
            bench::settle();
        }
        state.SetIterationTime(pageMs / 1e3);
        ++iteration;
    }
    double medians[2][3] = {};
    for (int i = 0; i < 3; ++i) {
        medians[0][i] = bench::percentile(wall[i], 0.5);
        medians[1][i] = bench::percentile(cpu[i], 0.5);
        state.counters[std::string(names[i]) + "_wall_p50_ms"] = medians[0][i];
        state.counters[std::string(names[i]) + "_wall_p99_ms"] = bench::percentile(wall[i], 0.99);
        state.counters[std::string(names[i]) + "_cpu_p50_ms"] = medians[1][i];
    }
    std::vector<double> after[2];
    for (int kind : {page, floor})
        for (double w : wall[kind])
            after[kind].push_back(w - medians[0][reply]);
    for (int kind : {page, floor}) {
        state.counters[std::string(names[kind]) + "_draw_p50_ms"] = bench::percentile(drawWall[kind], 0.5);
        state.counters[std::string(names[kind]) + "_rows_drawn"] = drawnRows[kind];
    }
    state.counters["reply_mb"] = double(body.size()) / 1e6;
    std::printf("\nPlans page at %d plans (%.1f MB reply) over its floor (the same reply read and decoded off the GUI\n"
                "thread, the same model filled, a bare ListView of plain Text cells drawn), medians:\n"
                "  page over floor: %.2fx wall, %.2fx cpu   (page %.1f ms p99 %.1f; floor %.1f ms p99 %.1f)\n"
                "  rows on screen after the reply's end: page %.1f ms p50, %.1f ms p99; floor %.1f ms p50, %.1f ms p99\n"
                "    (goal < 200 ms; bare exchange %.1f ms p50, %.1f ms p99)\n"
                "  from the reply in the model to the frame: page %.1f ms p50, %.1f ms p99 (%d rows drawn); "
                "floor %.1f ms p50, %.1f ms p99 (%d rows drawn)\n"
                "load: %s\n",
                planCount, double(body.size()) / 1e6, medians[0][page] / medians[0][floor],
                medians[1][page] / medians[1][floor], medians[0][page], bench::percentile(wall[page], 0.99),
                medians[0][floor], bench::percentile(wall[floor], 0.99), bench::percentile(after[page], 0.5),
                bench::percentile(after[page], 0.99), bench::percentile(after[floor], 0.5),
                bench::percentile(after[floor], 0.99), medians[0][reply], bench::percentile(wall[reply], 0.99),
                bench::percentile(drawWall[page], 0.5), bench::percentile(drawWall[page], 0.99), drawnRows[page],
                bench::percentile(drawWall[floor], 0.5), bench::percentile(drawWall[floor], 0.99), drawnRows[floor],
                bench::loadAverage().c_str());
}
BENCHMARK(BM_ReplyToRowsShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    {
        json::Json items = json::Json::array();
        for (int i = 0; i < planCount; ++i)
            items.push_back(samplePlan(i).toJson());
        body = json::Json{{"plans", items}}.dump();
    }
    server = std::make_unique<bench::BenchServer>(bench::httpReply(body));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.reset();
    return 0;
}
