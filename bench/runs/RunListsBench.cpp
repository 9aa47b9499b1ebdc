// The long lists of the screens of runs and of the connections screen, each drawn by its screen's
// own QML over its real model in a 1184 x 800 window (a screen's width in the 1440 x 940 window), beside the
// floor: a bare ListView (a TableView for the row review grid) of plain Text cells over the same rows, columns and
// row height in the same window, with the list settings the pages' lists have (reuseItems, cacheBuffer 0, bounds
// stopping the flick).
// Per list:
//   open   the page made over a filled model, to its first frame;
//   fill   the page on screen with an empty list, the model filled through its own setter, to the next frame;
//   scroll the list moved one page down (back to the top after its far end), to the next frame.
// Every iteration runs one round of each view, in alternating order, so that both see the same machine. The
// counters give the median and the 99th percentile in milliseconds by the wall clock and by the process's
// CPU time, and the page's median over the floor's; the run ends with both ratios for every benchmark as its
// headline, a first screen or page step over the goal by either clock flagged, with the load. A page step under
// 16.7 ms keeps up with a 60 Hz screen.
#include "../InterleavedRounds.h"
#include "../WindowFrames.h"
#include "../client/BenchServer.h"
#include "design/env/ThemeProvider.h"
#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/review/RowReviewModel.h"
#include "features/connections/list/ConnectionsModel.h"
#include "features/reconciliations/model/ReconcileModel.h"
#include "features/snapshots/model/SnapshotsModel.h"
#include "records/runs/RunState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_SnapshotsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ComparisonsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ReconciliationsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ConnectionsPlugin)

namespace {

using namespace pindrel;
using namespace std::chrono_literals;

const QSize windowSize(1184, 800);
const Timestamp now = Timestamp(std::chrono::sys_days{std::chrono::year{2026} / 12 / 15}) + 14h;

std::string pick(int i, std::initializer_list<std::string_view> from)
{
    return std::string(*(from.begin() + i % static_cast<int>(from.size())));
}

// ---- Records as the engine sends them ------------------------------------------------------------------

SnapshotRunTable snapshotTable(int i)
{
    SnapshotRunTable t;
    t.sourceTable = "order_line_items_" + std::to_string(i);
    t.targetTable = t.sourceTable;
    t.state = pick(i, {"done", "done", "done", "copying", "pending", "failed", "skipped"});
    t.rowsEstimated = 10'000 + (i * 7919) % 2'000'000;
    t.rowsCopied = t.state == "done" ? t.rowsEstimated : t.state == "copying" ? t.rowsEstimated / 3 : 0;
    if (i % 4 == 0)
        t.cleared = "truncated";
    if (t.state == "failed")
        t.error = "Duplicate entry '" + std::to_string(i) + "' for key 'PRIMARY'";
    t.activeMs = 400 + i % 90'000;
    t.readMs = t.activeMs / 2;
    t.writeMs = t.activeMs / 3;
    t.chunks = 1 + t.rowsCopied / 5000;
    return t;
}

SnapshotRun snapshotRun(int i, int tables)
{
    SnapshotRun r;
    r.runID = "snap-" + std::to_string(100'000 + i);
    r.planID = i % 3 == 0 ? "" : "plan-" + std::to_string(i % 40);
    r.planName = r.planID.empty() ? "" : "Orders to warehouse " + std::to_string(i % 40);
    r.name = "Nightly copy of shop_" + std::to_string(i % 7) + " #" + std::to_string(i);
    r.named = i % 5 == 0;
    r.state = pick(i, {runs::state::succeeded, runs::state::succeeded, runs::state::failed, runs::state::cancelled,
                       runs::state::orphaned, runs::state::running});
    r.startedAt = now - std::chrono::minutes(37 * (i + 1));
    if (r.state != runs::state::running)
        r.completedAt = *r.startedAt + std::chrono::seconds(40 + i % 5000);
    r.heartbeatAt = r.completedAt.value_or(now - 2s);
    if (r.state == runs::state::failed) {
        r.reason = "target_write_failed";
        r.detail = "Lost connection to the target server during the copy.";
        r.remedy = "Check that the target server is reachable, then resume.";
    }
    r.rowsEstimated = 1'000'000 + (i * 104'729) % 90'000'000;
    r.rowsCopied = r.state == runs::state::succeeded ? r.rowsEstimated : r.rowsEstimated / 2;
    r.tablesTotal = tables > 0 ? tables : 12 + i % 300;
    r.tablesDone = r.state == runs::state::succeeded ? r.tablesTotal : r.tablesTotal / 2;
    r.tablesFailed = r.state == runs::state::failed ? 1 : 0;
    r.activeMs = 40'000 + i % 4'000'000;
    r.readMs = r.activeMs / 2;
    r.writeMs = r.activeMs / 3;
    r.chunks = 200 + i % 9000;
    if (tables > 0) {
        r.tables.emplace();
        for (int t = 0; t < tables; ++t)
            r.tables->push_back(snapshotTable(t));
    }
    return r;
}

Comparison comparison(int i)
{
    Comparison c;
    c.runID = "cmp-" + std::to_string(100'000 + i);
    c.planID = "plan-" + std::to_string(i % 40);
    c.planName = "Orders to warehouse " + std::to_string(i % 40);
    c.name = "Check of " + c.planName;
    c.state = pick(i, {runs::state::succeeded, runs::state::succeeded, runs::state::succeeded, runs::state::failed,
                       runs::state::cancelled, runs::state::running});
    c.sourceDatabase = "shop_" + std::to_string(i % 7);
    c.targetDatabase = "warehouse_" + std::to_string(i % 5);
    c.startedAt = now - std::chrono::minutes(23 * (i + 1));
    if (c.state != runs::state::running)
        c.completedAt = *c.startedAt + std::chrono::seconds(5 + i % 900);
    c.heartbeatAt = c.completedAt.value_or(now - 1s);
    c.tablesTotal = 4 + i % 60;
    c.tablesCompared = c.state == runs::state::succeeded ? c.tablesTotal : c.tablesTotal / 2;
    c.sourceRows = 100'000 + (i * 7919) % 5'000'000;
    c.targetRows = c.sourceRows - i % 13;
    c.missing = i % 13;
    c.differing = i % 4 == 0 ? i % 211 : 0;
    c.extra = i % 9 == 0 ? 3 : 0;
    c.drift = c.missing + c.differing + c.extra;
    c.inSync = c.drift == 0;
    if (i % 17 == 0) {
        c.reconciledBy = "rep-" + std::to_string(i);
        c.reconciledAt = *c.startedAt + 1h;
    }
    if (i % 11 == 0)
        c.excluded = i % 5;
    c.activeMs = 5000 + i % 900'000;
    return c;
}

Reconciliation reconciliation(int i)
{
    Reconciliation r;
    r.runID = "rep-" + std::to_string(100'000 + i);
    r.planID = "plan-" + std::to_string(i % 40);
    r.planName = "Orders to warehouse " + std::to_string(i % 40);
    r.name = "Reconcile " + r.planName;
    r.state = pick(i, {runs::state::succeeded, runs::state::succeeded, runs::state::failed, runs::state::cancelled,
                       runs::state::running, runs::state::orphaned});
    r.sourceDatabase = "shop_" + std::to_string(i % 7);
    r.targetDatabase = "warehouse_" + std::to_string(i % 5);
    r.comparedRunID = "cmp-" + std::to_string(100'000 + i);
    r.allowedDeletes = i % 3 == 0;
    if (i % 4 == 0)
        r.scriptPath = "/home/dba/warehouse_" + std::to_string(i % 5) + "-2026-12-15-1400.sql";
    r.startedAt = now - std::chrono::minutes(29 * (i + 1));
    if (r.state != runs::state::running)
        r.completedAt = *r.startedAt + std::chrono::seconds(3 + i % 600);
    r.heartbeatAt = r.completedAt.value_or(now - 1s);
    r.tablesTotal = 2 + i % 30;
    r.tablesReconciled = r.state == runs::state::succeeded ? r.tablesTotal : r.tablesTotal / 2;
    r.inserted = i % 13;
    r.updated = (i * 31) % 997;
    r.deleted = r.allowedDeletes ? i % 7 : 0;
    r.changes = r.inserted + r.updated + r.deleted;
    r.settled = r.state != runs::state::running;
    r.activeMs = 2000 + i % 600'000;
    return r;
}

ComparisonRowPage reviewPage(int rows, int columns)
{
    ComparisonRowPage page;
    page.table = "order_line_items";
    page.kind = "update";
    page.keyColumns = {"id"};
    page.columns = {"id"};
    for (int c = 1; c < columns; ++c)
        page.columns.push_back("column_" + std::to_string(c));
    page.kept = 4800;
    page.found = 4800;
    page.limit = 100;
    for (int r = 0; r < rows; ++r) {
        ComparisonRow row;
        row.key = {std::to_string(90'000 + r)};
        row.source = RowValues{std::to_string(90'000 + r)};
        row.target = RowValues{std::to_string(90'000 + r)};
        for (int c = 1; c < columns; ++c) {
            std::optional<std::string> value = "value " + std::to_string(r * columns + c);
            if ((r + c) % 23 == 0)
                value = std::nullopt;
            else if ((r + c) % 29 == 0)
                value = "";
            row.source->push_back(value);
            row.target->push_back((r + c) % 7 == 0 ? std::optional<std::string>("changed " + std::to_string(c)) : value);
        }
        row.included = r % 10 != 0;
        row.keyJSON = "[" + std::to_string(90'000 + r) + "]";
        page.rows.push_back(row);
    }
    return page;
}

/// The rows the connections model words from the engine's connections (ConnectionsModel::showRows).
std::vector<QVariantList> connectionRows(int count)
{
    std::vector<QVariantList> out;
    for (int i = 0; i < count; ++i) {
        const bool failed = i % 9 == 0;
        // In the order of the connections model's roles.
        out.push_back({QStringLiteral("conn-%1").arg(i), QStringLiteral("db-%1.prod.internal").arg(i),
                       i % 31 == 0 ? QStringLiteral("The server reports MariaDB 10.11.") : QString(),
                       i % 2 ? QStringLiteral("Source") : QStringLiteral("Target"),
                       i % 3 ? QStringLiteral("MySQL 8.0") : QStringLiteral("MariaDB 10.11"),
                       QStringLiteral("10.20.%1.%2:3306").arg(i / 250).arg(i % 250),
                       failed ? QStringLiteral("Unreachable") : QStringLiteral("Reachable"), failed ? 3 : 1,
                       failed ? QStringLiteral("xmark.circle.fill") : QStringLiteral("checkmark.circle.fill"),
                       QStringLiteral("%1 min ago").arg(i % 60), failed ? QStringLiteral("Connection refused") : QString(),
                       false, false});
    }
    return out;
}

// ---- The lists -----------------------------------------------------------------------------------------

/// A floor column: the role it shows and its width.
struct Cell {
    const char* role;
    int width;
};

/// One list: its screen's QML over its model, the rows that model draws, and how the page fills them.
struct List {
    std::string name;
    int rows = 0;
    QByteArray page;                      // the screen's own QML document
    std::function<QVariantMap()> inputs;  // the page's properties
    std::function<QAbstractItemModel*()> model;
    std::function<void(bool)> fill;       // the whole list, or none
    QByteArray floorDelegate;             // the cells of the floor's rows, or the whole floor when it is a TableView
    int height = 0;                       // the list's own height where its page does not fill the window
    bool sizedWhenMade = false;           // the view takes its size while it is made, as the Loader showing it gives it
};

QByteArray floorCells(std::initializer_list<Cell> cells)
{
    QByteArray out = "Row {\n";
    for (const Cell& c : cells)
        out += QByteArray("required property string ") + c.role + "\n";
    for (const Cell& c : cells)
        out += QByteArray("Text { width: ") + QByteArray::number(c.width) + "; height: parent.height; text: "
               + c.role + "; font.family: \"Inter\"; font.pixelSize: 12; verticalAlignment: Text.AlignVCenter;"
               + " elide: Text.ElideRight }\n";
    return out + "}";
}

/// The models behind the pages; made once, as the screens' own models hold them.
struct Models {
    SnapshotsModel snapshots;
    SnapshotsModel watched;
    CompareModel comparisons;
    ReconcileModel reconciliations;
    ConnectionsModel connections;
    std::unique_ptr<RowReviewModel> review;

    std::vector<SnapshotRun> snapshotRuns;
    SnapshotRun bigRun;
    SnapshotRun bigRunEmpty;
    std::vector<Comparison> comparisonRuns;
    std::vector<Reconciliation> reconciliationRuns;
    std::vector<QVariantList> connectionRowsData;
};

std::unique_ptr<Models> models;
/// The review grid's page, and the engine that answers with it: started before the application's threads.
const ComparisonRowPage page = reviewPage(100, 60);
std::unique_ptr<bench::BenchServer> reviewServer;

std::vector<List> lists()
{
    Models& m = *models;
    std::vector<List> out;
    out.push_back({"snapshot_history", 5000, "import Pindrel.Snapshots\nSnapshotHistory {}\n",
                   [&] { return QVariantMap{{"model", QVariant::fromValue<QObject*>(&m.snapshots)}}; },
                   [&] { return static_cast<QAbstractItemModel*>(m.snapshots.runRows()); },
                   [&](bool full) { m.snapshots.runRows()->setRuns(full ? m.snapshotRuns : std::vector<SnapshotRun>{}); },
                   floorCells({{"name", 260}, {"started", 170}, {"rowsCopied", 130}, {"tables", 100}, {"took", 110},
                               {"pillTitle", 150}}), 0});
    out.push_back({"snapshot_run_grid", 2000, "import Pindrel.Snapshots\nSnapshotRunPage {}\n",
                   [&] { return QVariantMap{{"model", QVariant::fromValue<QObject*>(&m.watched)}}; },
                   [&] { return m.watched.watchedFigures()->tables(); },
                   [&](bool full) { m.watched.watchedFigures()->show(full ? m.bigRun : m.bigRunEmpty, now); },
                   floorCells({{"table", 260}, {"rowsCopied", 150}, {"cleared", 110}, {"stateTitle", 110}, {"time", 90},
                               {"rate", 90}, {"progressLabel", 200}}), 0,
                   // The snapshots screen's Loader sizes the run view before its bindings complete; the floor too.
                   true});
    out.push_back({"comparison_history", 5000, "import Pindrel.Comparisons\nComparisonHistoryView {}\n",
                   [&] { return QVariantMap{{"model", QVariant::fromValue<QObject*>(&m.comparisons)}}; },
                   [&] { return static_cast<QAbstractItemModel*>(m.comparisons.history()); },
                   [&](bool full) { m.comparisons.history()->setRuns(full ? m.comparisonRuns : std::vector<Comparison>{}); },
                   floorCells({{"name", 280}, {"plan", 200}, {"tables", 100}, {"drift", 120}, {"took", 100},
                               {"pillTitle", 150}}), 0});
    out.push_back({"row_review_grid", 100, "import Pindrel.Comparisons\nRowReviewGrid {}\n",
                   [&] { return QVariantMap{{"review", QVariant::fromValue<QObject*>(m.review.get())}}; },
                   [&] { return static_cast<QAbstractItemModel*>(m.review->rows()); },
                   [&](bool full) {
                       ComparisonRowPage shown = page;
                       if (!full)
                           shown.rows.clear();
                       m.review->rows()->setPage(shown, DifferenceKind::update);
                   },
                   // The same cells as a bare table: the mark column with the row's inset, the key, then the sides.
                   R"(TableView {
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        columnWidthProvider: function(column) { return column === 0 ? 46 : column === 1 ? 140 : 170 }
                        rowHeightProvider: function(row) { return @ROW_HEIGHT@ }
                        delegate: Text { required property string display; text: display
                                         font.family: "Inter"; font.pixelSize: 12; verticalAlignment: Text.AlignVCenter
                                         elide: Text.ElideRight }
                    })",
                   // As the review pane lays out a full page: the grid's greatest height.
                   340});
    // The history at its own height, as its page holds it (see the connections list below).
    out.push_back({"reconciliation_history", 5000,
                   "import QtQuick\nimport Pindrel.Reconciliations\nItem {\n    id: host\n"
                   "    required property ReconcileModel model\n"
                   "    ReconcileHistory { width: host.width; model: host.model }\n}\n",
                   [&] { return QVariantMap{{"model", QVariant::fromValue<QObject*>(&m.reconciliations)}}; },
                   [&] { return static_cast<QAbstractItemModel*>(m.reconciliations.runs()); },
                   [&](bool full) {
                       m.reconciliations.runs()->setRuns(full ? m.reconciliationRuns : std::vector<Reconciliation>{});
                   },
                   floorCells({{"name", 260}, {"tables", 90}, {"inserted", 100}, {"updated", 100}, {"removed", 110},
                               {"statusTitle", 150}}), 0});
    // The table at its own height, as its page holds it: stretched to the window, its layout would spread the
    // spare room between its parts and leave the list a few rows.
    out.push_back({"connections_list", 5000,
                   "import QtQuick\nimport Pindrel.Connections\nItem {\n    id: host\n"
                   "    required property ConnectionsModel model\n"
                   "    ConnectionsTable { width: host.width; model: host.model }\n}\n",
                   [&] { return QVariantMap{{"model", QVariant::fromValue<QObject*>(&m.connections)}}; },
                   [&] { return static_cast<QAbstractItemModel*>(m.connections.rows()); },
                   [&](bool full) { m.connections.rows()->setRows(full ? m.connectionRowsData : std::vector<QVariantList>{}); },
                   floorCells({{"name", 330}, {"serverRole", 72}, {"engine", 96}, {"address", 330},
                               {"healthTitle", 190}}), 0});
    return out;
}

// ---- Windows ---------------------------------------------------------------------------------------------

bool inherits(const QObject* object, const char* className)
{
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass())
        if (qstrcmp(m->className(), className) == 0)
            return true;
    return false;
}

/// The view that scrolls `rows`: the first Flickable below `item` whose model it is.
QQuickItem* scrollerOf(QQuickItem* item, const QObject* rows)
{
    if (inherits(item, "QQuickFlickable") && item->property("model").value<QObject*>() == rows)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = scrollerOf(child, rows))
            return found;
    return nullptr;
}

/// How many rows `scroller` shows: its visible delegates in view, told apart by where they stand.
int rowsInView(QQuickItem* scroller)
{
    auto* content = scroller ? scroller->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content)
        return 0;
    const double top = scroller->property("contentY").toDouble();
    const double bottom = top + scroller->height();
    std::set<int> rows;
    for (const QQuickItem* child : content->childItems())
        if (child->isVisible() && child->height() > 0 && child->y() < bottom && child->y() + child->height() > top)
            rows.insert(qRound(child->y()));
    return int(rows.size());
}

class Bench {
public:
    bench::DesignEngine design;
    QQmlEngine& engine = design.engine;
    std::map<std::pair<std::string, bool>, std::unique_ptr<QQmlComponent>> components;

    Bench() { ThemeProvider::of(engine)->setSystemAppearance(Appearance::dark); }

    /// The page, or the floor when `floor`, in its own window.
    struct Screen {
        QQuickWindow window;
        std::unique_ptr<QQuickItem> root;
        QQuickItem* scroller = nullptr;
    };

    std::unique_ptr<Screen> show(const List& list, bool floor, double rowHeight)
    {
        auto screen = std::make_unique<Screen>();
        screen->window.setColor(ThemeProvider::of(engine)->palette().panel);
        screen->window.resize(windowSize);
        // Each document is compiled once: the rounds time making and drawing, not compiling.
        std::unique_ptr<QQmlComponent>& component = components[{list.name, floor}];
        if (!component) {
            component = std::make_unique<QQmlComponent>(&engine);
            const QString name = QString::fromStdString(list.name);
            if (floor) {
                QByteArray delegate = list.floorDelegate;
                const QUrl url(QStringLiteral("qrc:/bench/%1Floor.qml").arg(name));
                if (delegate.startsWith("TableView")) {
                    delegate.replace("@ROW_HEIGHT@", QByteArray::number(rowHeight));
                    component->setData("import QtQuick\n" + delegate + "\n", url);
                } else {
                    delegate.replace("Row {", "Row {\nheight: " + QByteArray::number(rowHeight) + "\n");
                    // The list settings every page's list has (features/README.md): no rows built beyond the view.
                    component->setData("import QtQuick\nListView {\nclip: true\nreuseItems: true\ncacheBuffer: 0\n"
                                       "boundsBehavior: Flickable.StopAtBounds\ndelegate: "
                                           + delegate + "\n}\n",
                                       url);
                }
            } else {
                component->setData(list.page, QUrl(QStringLiteral("qrc:/bench/%1Page.qml").arg(name)));
            }
        }
        const QSizeF size(windowSize.width(), list.height > 0 ? list.height : windowSize.height());
        QVariantMap inputs = floor ? QVariantMap{{"model", QVariant::fromValue<QObject*>(list.model())}} : list.inputs();
        if (list.sizedWhenMade) {
            inputs.insert(QStringLiteral("width"), size.width());
            inputs.insert(QStringLiteral("height"), size.height());
        }
        screen->root.reset(qobject_cast<QQuickItem*>(component->createWithInitialProperties(inputs)));
        if (!screen->root)
            qFatal("%s: %s", list.name.c_str(), qPrintable(component->errorString()));
        screen->root->setParentItem(screen->window.contentItem());
        screen->root->setSize(size);
        screen->scroller = scrollerOf(screen->root.get(), list.model());
        return screen;
    }
};

std::unique_ptr<Bench> shared;

/// One line of the closing summary: a benchmark's page and floor by the process's CPU time and the wall clock.
struct Headline {
    std::string name;
    bench::RoundFigures cpu;
    bench::RoundFigures wall;
};
std::vector<Headline> headlines;

constexpr double kGoalRatio = 1.5;

void report(benchmark::State& state, const bench::Samples& samples, const std::string& benchmarkName)
{
    if (samples.cpu[0].empty() || samples.cpu[1].empty())
        return;
    static const std::string names[2] = {"page", "floor"};
    const bench::RoundFigures wall = bench::recordFigures(state, samples.wall, "wall", names);
    const bench::RoundFigures cpu = bench::recordFigures(state, samples.cpu, "cpu", names);
    headlines.push_back({benchmarkName, cpu, wall});
}

/// The headline: each list's page over its floor (a bare list of the same rows with the pages' list settings),
/// by CPU time and by the wall clock; a first screen or page step over the goal by either is flagged.
void printHeadlines()
{
    std::printf("\nPage over floor (floor: a bare ListView of plain Text cells over the same rows, columns and row\n"
                "height, with the pages' list settings: reuseItems, cacheBuffer 0, StopAtBounds; the row review grid's\n"
                "floor is a bare TableView). Ratios of medians by the process's CPU time and by the wall clock.\n"
                "Goal: first screen (open) and page step (scroll) at most %.1fx by both.\n",
                kGoalRatio);
    std::printf("  %-38s %7s %7s   %-19s %-19s %-19s %-19s\n", "benchmark", "cpu", "wall", "cpu page p50/p99",
                "cpu floor p50/p99", "wall page p50/p99", "wall floor p50/p99");
    for (const Headline& h : headlines) {
        const bool goal = h.name.ends_with("_open") || h.name.ends_with("_scroll");
        std::string flag;
        if (goal && h.cpu.ratio > kGoalRatio)
            flag += " MISSED by cpu";
        if (goal && h.wall.ratio > kGoalRatio)
            flag += " MISSED by wall";
        if (goal && flag.empty())
            flag = " met";
        std::printf("  %-38s %6.2fx %6.2fx   %7.2f / %-9.2f %7.2f / %-9.2f %7.2f / %-9.2f %7.2f / %-9.2f%s\n",
                    h.name.c_str(), h.cpu.ratio, h.wall.ratio, h.cpu.median[0], h.cpu.p99[0], h.cpu.median[1],
                    h.cpu.p99[1], h.wall.median[0], h.wall.p99[0], h.wall.median[1], h.wall.p99[1], flag.c_str());
    }
    std::printf("load: %s\n", bench::loadAverage().c_str());
}

/// The height of the rows the page draws, for the floor's rows: the tallest delegate on its first screen.
double rowHeightOf(const List& list)
{
    list.fill(true);
    auto screen = shared->show(list, false, 0);
    bench::drawFrame(screen->window);
    double height = 30;
    if (screen->scroller) {
        if (auto* content = screen->scroller->property("contentItem").value<QQuickItem*>()) {
            height = 0;
            for (QQuickItem* row : content->childItems())
                if (row->isVisible())
                    height = std::max(height, row->height());
        }
    }
    screen.reset();
    bench::settle();
    return height > 0 ? height : 30;
}

void openPage(benchmark::State& state, const List& list, double rowHeight)
{
    list.fill(true);
    bench::Samples samples;
    std::unique_ptr<Bench::Screen> screen;
    QImage frame;
    int rowsShown[2] = {};
    bench::alternate(
        state, samples, [](bool) {},
        [&](bool floor) {
            screen = shared->show(list, floor, rowHeight);
            frame = bench::drawFrame(screen->window);
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool floor) {
            rowsShown[floor] = rowsInView(screen->scroller);
            if (const QByteArray folder = qgetenv("PINDREL_BENCH_FRAMES"); !folder.isEmpty())
                frame.save(QString::fromLocal8Bit(folder) + u'/' + QString::fromStdString(list.name)
                           + (floor ? QStringLiteral("-floor.png") : QStringLiteral("-page.png")));
            screen.reset();
            frame = QImage();
        });
    // A page that shows far fewer rows than its floor on its first screen is not doing the same work.
    if (rowsShown[0] * 2 < rowsShown[1]) {
        state.SkipWithError(("the page's first screen shows " + std::to_string(rowsShown[0]) + " rows, its floor's "
                             + std::to_string(rowsShown[1]))
                                .c_str());
        return;
    }
    report(state, samples, list.name + "_open");
}

void fillPage(benchmark::State& state, const List& list, double rowHeight)
{
    bench::Samples samples;
    std::unique_ptr<Bench::Screen> screen;
    QImage frame;
    bench::alternate(
        state, samples,
        [&](bool floor) {
            list.fill(false);
            screen = shared->show(list, floor, rowHeight);
            bench::drawFrame(screen->window);
        },
        [&](bool) {
            list.fill(true);
            frame = bench::drawFrame(screen->window);
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool) {
            screen.reset();
            frame = QImage();
        });
    list.fill(true);
    report(state, samples, list.name + "_fill");
}

void scrollPage(benchmark::State& state, const List& list, double rowHeight)
{
    list.fill(true);
    std::unique_ptr<Bench::Screen> screens[2] = {shared->show(list, false, rowHeight), shared->show(list, true, rowHeight)};
    for (auto& screen : screens)
        bench::drawFrame(screen->window);
    if (!screens[0]->scroller) {
        state.SkipWithError("the page has no view that scrolls its rows");
        return;
    }
    double y[2] = {};
    for (int i = 0; i < 2; ++i)
        y[i] = screens[i]->scroller->property("originY").toDouble();
    bench::Samples samples;
    QImage frame;
    int wraps[2] = {};
    bench::alternate(
        state, samples, [](bool) {},
        [&](bool floor) {
            QQuickItem* view = screens[floor]->scroller;
            const double origin = view->property("originY").toDouble();
            const double end = origin + view->property("contentHeight").toDouble() - view->height();
            y[floor] += view->height();
            if (y[floor] > end + 0.5) {
                // The far end is a page too, then the top again.
                y[floor] = y[floor] - view->height() < end - 0.5 ? end : origin;
                wraps[floor] += y[floor] == origin;
            }
            view->setProperty("contentY", y[floor]);
            frame = bench::drawFrame(screens[floor]->window);
            benchmark::DoNotOptimize(frame.constBits());
        },
        [&](bool) { frame = QImage(); });
    report(state, samples, list.name + "_scroll");
    state.counters["page_passes"] = wraps[0];
    state.counters["page_px"] = screens[0]->scroller->height();
}

void setUp()
{
    models = std::make_unique<Models>();
    Models& m = *models;
    for (int i = 0; i < 5000; ++i) {
        m.snapshotRuns.push_back(snapshotRun(i, 0));
        m.comparisonRuns.push_back(comparison(i));
        m.reconciliationRuns.push_back(reconciliation(i));
    }
    m.bigRun = snapshotRun(7, 2000);
    m.bigRun.state = runs::state::running;
    m.bigRun.completedAt.reset();
    m.bigRunEmpty = m.bigRun;
    m.bigRunEmpty.tables = std::vector<SnapshotRunTable>{};
    m.connectionRowsData = connectionRows(5000);
    // The review model reads its page from the engine, as the pane opens it; the grid then shows those rows.
    m.review = std::make_unique<RowReviewModel>(DaemonClient(reviewServer->path()), QStringLiteral("p1"),
                                                QStringLiteral("r1"), QStringLiteral("order_line_items"),
                                                RowReviewModel::Counts{4800, 0, 0});
    m.review->load();
    QElapsedTimer waited;
    waited.start();
    while (!m.review->hasPage()) {
        if (waited.hasExpired(60'000))
            qFatal("the review page did not load: %s", qPrintable(m.review->errorText()));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    shared = std::make_unique<Bench>();
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    reviewServer = std::make_unique<bench::BenchServer>(bench::httpReply(page.toJson().dump()));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    static std::vector<List> all = lists();
    // Each list's row height is measured when a benchmark of it first runs, so that a filtered run draws
    // only the lists it times.
    static std::map<std::string, double> rowHeights;
    const auto rowHeight = [](const List& list) {
        if (!rowHeights.count(list.name))
            rowHeights[list.name] = rowHeightOf(list);
        return rowHeights[list.name];
    };
    for (const List& list : all) {
        const std::string n = "/" + std::to_string(list.rows);
        benchmark::RegisterBenchmark((list.name + "_open" + n).c_str(), [&list, rowHeight](benchmark::State& s) {
            openPage(s, list, rowHeight(list));
        })->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((list.name + "_fill" + n).c_str(), [&list, rowHeight](benchmark::State& s) {
            fillPage(s, list, rowHeight(list));
        })->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((list.name + "_scroll" + n).c_str(), [&list, rowHeight](benchmark::State& s) {
            scrollPage(s, list, rowHeight(list));
        })->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
    }
    std::printf("load: %s\n", bench::loadAverage().c_str());
    benchmark::RunSpecifiedBenchmarks();
    printHeadlines();
    benchmark::Shutdown();
    shared.reset();
    models.reset();
    reviewServer.reset();
    return 0;
}
