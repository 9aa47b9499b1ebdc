// The snapshot run view following a live copy in a real window (run it under Xvfb): the screen's own QML
// (SnapshotRunPage) over its own model in a 1184 x 800 window, dark, no ambience, as the application shows a
// watched run. Once a second the model is handed a fresher record of the run, as its follow loop does: the
// running table's rows and times move, the run's totals and times move, and every few seconds a table
// finishes and the next one starts. The floor is the same view on screen with nothing changing.
//
// Rounds interleave the two cases; each lasts PINDREL_BENCH_SECONDS (default 20) of wall time, over
// PINDREL_BENCH_ROUNDS rounds (default 4). Printed: each case's share of a core (median and range over rounds),
// the ratio of the live view to the floor, the frames presented a second, and the CPU time of one update from
// the hand-over to the frame that shows it (median and p99 over every update), with the part of it spent in the
// hand-over itself (the record made, the model and the bindings it runs; the rest is the frame), each case's
// share of a core split by thread (the GUI thread, the scene graph's render thread, the software rasteriser's
// threads where Mesa's llvmpipe draws, the rest), and the machine's load.
#include "../Percentile.h"
#include "../WindowFrames.h"
#include "design/ambient/SceneBuffers.h"
#include "design/env/ThemeProvider.h"
#include "features/snapshots/model/SnapshotsModel.h"
#include "records/runs/RunState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_SnapshotsPlugin)

namespace {

using namespace pindrel;
using namespace std::chrono_literals;

constexpr int tableCount = 60;
constexpr int secondsPerTable = 6;
const Timestamp start = Timestamp(std::chrono::sys_days{std::chrono::year{2026} / 12 / 15}) + 14h;

int envInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

/// The run `second` seconds into the copy: tables before the running one are done, later ones pending.
SnapshotRun liveRun(int second)
{
    SnapshotRun r;
    r.runID = "snap-100042";
    r.planID = "plan-7";
    r.planName = "Orders to warehouse 7";
    r.name = "Nightly copy of shop_3";
    r.state = runs::state::running;
    r.liveHere = true;
    r.startedAt = start;
    r.heartbeatAt = start + std::chrono::seconds(second);
    r.tablesTotal = tableCount;
    r.tables.emplace();
    const int running = (second / secondsPerTable) % tableCount;
    const int into = second % secondsPerTable;
    for (int t = 0; t < tableCount; ++t) {
        SnapshotRunTable table;
        table.sourceTable = "order_line_items_" + std::to_string(t);
        table.targetTable = table.sourceTable;
        table.rowsEstimated = 300'000 + 10'000 * t;
        table.cleared = "truncated";
        if (t < running) {
            table.state = "succeeded";
            table.rowsCopied = table.rowsEstimated;
            table.activeMs = secondsPerTable * 1000;
        } else if (t == running) {
            table.state = "copying";
            table.rowsCopied = table.rowsEstimated * into / secondsPerTable;
            table.activeMs = into * 1000 + 1;
        } else {
            table.state = "pending";
            table.cleared.reset();
        }
        table.readMs = table.activeMs / 2;
        table.writeMs = table.activeMs / 3;
        table.chunks = table.rowsCopied / 5000;
        r.rowsEstimated += table.rowsEstimated;
        r.rowsCopied += table.rowsCopied;
        r.activeMs += table.activeMs;
        r.readMs += table.readMs;
        r.writeMs += table.writeMs;
        r.chunks += table.chunks;
        r.tablesDone += table.state == "succeeded";
        r.tables->push_back(std::move(table));
    }
    return r;
}

/// CPU time (ms) of the process's threads so far, by the part of a frame they do.
struct ThreadCpu {
    double gui = 0;
    double render = 0; ///< the scene graph's render thread: batches, GL calls, the swap
    double raster = 0; ///< Mesa llvmpipe's rasteriser threads: the pixels
    double other = 0;

    ThreadCpu operator-(const ThreadCpu& o) const
    {
        return {gui - o.gui, render - o.render, raster - o.raster, other - o.other};
    }
};

/// Reads every thread's run time from /proc (Linux; zero elsewhere); the thread named as the process is the GUI
/// thread.
ThreadCpu threadCpu()
{
    ThreadCpu out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile stat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue; // the thread ended meanwhile
        const QByteArray name = comm.readAll().trimmed();
        const double ms = stat.readAll().split(' ').value(0).toDouble() / 1e6;
        if (tid == self)
            out.gui += ms;
        else if (name.startsWith("QSGRenderThread"))
            out.render += ms;
        else if (name.startsWith("llvmpipe"))
            out.raster += ms;
        else
            out.other += ms;
    }
    return out;
}

struct Round {
    double share = 0;         ///< % of a core
    double framesPerSecond = 0;
    ThreadCpu threads;        ///< % of a core, by thread
};

struct Case {
    const char* name;
    bool live;
    std::vector<Round> rounds;
    std::vector<double> updateCpu; ///< ms from the hand-over to the frame shown, per update
    /// ms of the hand-over itself: the record, the model and the view's bindings, no frame
    std::vector<double> handOverCpu;
};

} // namespace

int main(int argc, char** argv)
{
    leaveOutDepthAndStencil(); // as the application's own window process
    QGuiApplication app(argc, argv);
    const int seconds = envInt("PINDREL_BENCH_SECONDS", 20);
    const int roundCount = envInt("PINDREL_BENCH_ROUNDS", 4);
    std::printf("load before: %s\n", bench::loadAverage().c_str());

    bench::DesignEngine design;
    ThemeProvider::of(design.engine)->setSelection({Accent::violet, AppearancePreference::dark, Ambience::none});
    SnapshotsModel model;
    int second = 0;
    model.watchedFigures()->show(liveRun(second), start + std::chrono::seconds(second));

    QQmlComponent component(&design.engine);
    component.setData("import Pindrel.Snapshots\nSnapshotRunPage {}\n", QUrl(QStringLiteral("qrc:/bench/LiveRun.qml")));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}})));
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setColor(ThemeProvider::of(design.engine)->palette().canvas);
    window.resize(1184, 800);
    page->setParentItem(window.contentItem());
    page->setSize(QSizeF(window.size()));
    window.show();
    bench::spin(2000); // the first frames and the glyph caches

    // The CPU time at the hand-over, stamped again by the first frame presented after it.
    double handedAt = -1;
    std::vector<double>* updateSink = nullptr;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (handedAt < 0 || !updateSink)
            return;
        updateSink->push_back(bench::processCpuMs() - handedAt);
        handedAt = -1;
    }, Qt::QueuedConnection);

    std::vector<Case> cases{{"floor: the same view, nothing changing", false, {}, {}, {}},
                            {"live run, a fresher record each second", true, {}, {}, {}}};
    for (int round = 0; round < roundCount; ++round) {
        for (std::size_t c = 0; c < cases.size(); ++c) {
            Case& k = cases[(c + static_cast<std::size_t>(round)) % cases.size()];
            QTimer tick;
            tick.setInterval(1000);
            QObject::connect(&tick, &QTimer::timeout, [&] {
                ++second;
                updateSink = &k.updateCpu;
                handedAt = bench::processCpuMs();
                model.watchedFigures()->show(liveRun(second), start + std::chrono::seconds(second));
                k.handOverCpu.push_back(bench::processCpuMs() - handedAt);
            });
            bench::FrameStamps stamps(window);
            if (k.live)
                tick.start();
            stamps.start();
            QElapsedTimer wall;
            wall.start();
            const double cpu0 = bench::processCpuMs();
            const ThreadCpu threads0 = threadCpu();
            bench::spin(seconds * 1000);
            const double cpu = bench::processCpuMs() - cpu0;
            const ThreadCpu threads = threadCpu() - threads0;
            const double elapsed = double(wall.nsecsElapsed()) / 1e6;
            stamps.stop();
            tick.stop();
            updateSink = nullptr;
            const double percent = 100.0 / elapsed;
            k.rounds.push_back({cpu * percent, double(stamps.count()) / (elapsed / 1e3),
                                {threads.gui * percent, threads.render * percent, threads.raster * percent,
                                 threads.other * percent}});
        }
    }

    std::printf("\nSnapshot run view, 1184 x 800, DPR %.0f, %d tables, %d s spans, %d rounds (%% of a core: median [min-max])\n",
                window.effectiveDevicePixelRatio(), tableCount, seconds, roundCount);
    double medians[2] = {0, 0};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<double> shares, fps;
        for (const Round& r : cases[c].rounds) {
            shares.push_back(r.share);
            fps.push_back(r.framesPerSecond);
        }
        medians[c] = bench::median(shares);
        const auto [low, high] = std::minmax_element(shares.begin(), shares.end());
        std::printf("  %-42s %6.2f%% [%.2f-%.2f]  %4.1f frames/s", cases[c].name, medians[c], *low, *high, bench::median(fps));
        if (!cases[c].updateCpu.empty())
            std::printf("  CPU per update p50 %.1f ms, p99 %.1f ms (%zu updates),"
                        " of which the hand-over p50 %.2f ms, p99 %.2f ms",
                        bench::percentile(cases[c].updateCpu, 0.5), bench::percentile(cases[c].updateCpu, 0.99),
                        cases[c].updateCpu.size(), bench::percentile(cases[c].handOverCpu, 0.5),
                        bench::percentile(cases[c].handOverCpu, 0.99));
        std::printf("\n");
        auto part = [&](double ThreadCpu::*member) {
            std::vector<double> values;
            for (const Round& r : cases[c].rounds)
                values.push_back(r.threads.*member);
            return bench::median(values);
        };
        std::printf("  %-42s by thread: GUI %.2f%%, scene graph render %.2f%%, rasteriser %.2f%%, other %.2f%%\n", "",
                    part(&ThreadCpu::gui), part(&ThreadCpu::render), part(&ThreadCpu::raster), part(&ThreadCpu::other));
    }
    std::printf("  live over floor: %.2fx (%+.2f points of a core)\n", medians[0] > 0 ? medians[1] / medians[0] : 0.0,
                medians[1] - medians[0]);
    std::printf("load after: %s\n", bench::loadAverage().c_str());
    return 0;
}
