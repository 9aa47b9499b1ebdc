// One pass of the sidebar click benchmark, measured from the inside: builds the application's window through
// its composition root against the engine on the socket given, with the settings file given (the project it
// opens on), lets it settle, then clicks every sidebar row in turn, the one first selected last. Before each
// click the pointer rests on the row (its hover drawn); the click is a press and release sent through the
// window at a set moment. For each it prints "click <id> <ms to the first changed picture, or -1> <longest
// stall ms>": the picture read from the display as the user sees it (WindowPixels.h), and the stall the
// longest lateness of a 5 ms timer on the GUI thread from the click to the end of the row's dwell.
//
// Usage: sidebar_click_probe <socket> <settings.ini> <settle ms> <dwell ms>
#include "WindowPixels.h"

#include "app/AppWindow.h"
#include "app/ProcessStart.h"
#include "design/kit/NavRow.h"

#include <QApplication>
#include <QEventLoop>
#include <QQuickStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace pindrel;
using Clock = bench::WindowPixels::Clock;

constexpr int kTickMs = 5;
constexpr int kHoverMs = 600;
constexpr int kArmMs = 100;

/// The gaps between the ticks of a 5 ms timer on the GUI thread, by the time each tick came.
class StallWatch {
public:
    StallWatch()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            ticks_.push_back({now, std::chrono::duration<double, std::milli>(now - last_).count() - kTickMs});
            last_ = now;
        });
        last_ = Clock::now();
        timer_.start();
    }
    /// The longest lateness of a tick that came in (from, to], the wait before the first of them included.
    double longest(Clock::time_point from, Clock::time_point to) const
    {
        double most = 0;
        for (const auto& [at, late] : ticks_)
            if (at > from && at <= to)
                most = std::max(most, late);
        return most;
    }

private:
    QTimer timer_;
    Clock::time_point last_;
    std::vector<std::pair<Clock::time_point, double>> ticks_;
};

/// Every visible sidebar row under `item`, as the scene holds them.
void collectRows(QQuickItem* item, QList<NavRow*>& rows)
{
    if (auto* row = qobject_cast<NavRow*>(item); row && row->isVisible())
        rows << row;
    for (QQuickItem* child : item->childItems())
        collectRows(child, rows);
}

QList<NavRow*> sidebarRows(QQuickWindow& window)
{
    QList<NavRow*> rows;
    collectRows(window.contentItem(), rows);
    // Top to bottom, as they stand in the column.
    std::sort(rows.begin(), rows.end(), [](NavRow* a, NavRow* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    // The row selected at the start is clicked last, once another has taken the selection.
    const auto selected = std::find_if(rows.begin(), rows.end(), [](NavRow* r) { return r->isSelected(); });
    if (selected != rows.end())
        std::rotate(rows.begin(), selected + 1, rows.end());
    return rows;
}

/// Scrolls the column so the row stands whole in view, as a user scrolls to a row below the fold; answers
/// whether it had to.
bool bringIntoView(NavRow* row)
{
    QQuickItem* view = row->parentItem();
    while (view && !view->inherits("QQuickFlickable"))
        view = view->parentItem();
    if (!view)
        return false;
    const QRectF inView = row->mapRectToItem(view, row->boundingRect());
    const qreal y = view->property("contentY").toReal();
    if (inView.bottom() > view->height())
        view->setProperty("contentY", y + inView.bottom() - view->height());
    else if (inView.top() < 0)
        view->setProperty("contentY", y + inView.top());
    else
        return false;
    return true;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    pindrel::prepareWindowProcess();
    std::signal(SIGPIPE, SIG_IGN);
    // As the application's own entry makes it.
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: sidebar_click_probe <socket> <settings.ini> <settle ms> <dwell ms>\n");
        return 2;
    }
    const int settle = args[3].toInt();
    const int dwell = args[4].toInt();
    AppWindow window(DaemonClient(args[1].toStdString()),
                     std::make_unique<QSettings>(args[2], QSettings::IniFormat));
    if (!window.show())
        return 1;
    QQuickWindow& shown = *window.window();
    bench::WindowPixels pixels(shown);
    if (!pixels.ok()) {
        std::fprintf(stderr, "no X display to read the window from\n");
        return 1;
    }
    StallWatch stalls;
    wait(settle);

    for (NavRow* row : sidebarRows(shown)) {
        if (bringIntoView(row))
            wait(kHoverMs);
        bool activated = false;
        const QMetaObject::Connection heard = QObject::connect(row, &NavRow::activated, [&activated] { activated = true; });
        const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mouseMove(&shown, centre);
        wait(kHoverMs);
        const Clock::time_point at = Clock::now() + std::chrono::milliseconds(kArmMs);
        pixels.arm(at);
        // The click is due at `at`; a GUI thread busy then takes it late, as it would a click from the display.
        // Reading the picture may outlast the wait on a busy machine: the click then goes at once.
        const auto due = std::max(std::chrono::milliseconds(0),
                                  std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()));
        QTimer::singleShot(due,
                           Qt::PreciseTimer, &shown, [&shown, centre] {
                               QTest::mouseClick(&shown, Qt::LeftButton, {}, centre);
                           });
        wait(kArmMs + dwell);
        const std::optional<Clock::time_point> changed = pixels.disarm();
        QObject::disconnect(heard);
        // A click that reached no row times some other redraw: the pass measures nothing then.
        if (!activated) {
            std::fprintf(stderr, "the click on %s reached no row\n", qPrintable(row->item().id));
            return 1;
        }
        const double ms = changed ? std::chrono::duration<double, std::milli>(*changed - at).count() : -1;
        std::printf("click %s %.1f %.1f\n", qPrintable(row->item().id), ms, stalls.longest(at, Clock::now()));
        std::fflush(stdout);
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
