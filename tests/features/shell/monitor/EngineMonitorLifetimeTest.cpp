// The monitor as views and owners meet it: read from QML and dropped with work in flight.
#include "client/core/EngineWorkInFlight.h"
#include "tests/features/shell/support/MonitorFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

using LifetimeTest = MonitorFixture;

// QML looks properties up by name at run time, so a renamed property still compiles in C++ and
// shows up only in a test like this one. The two undefined comparisons also require an empty
// optional to arrive in QML as undefined.
TEST_F(LifetimeTest, QmlReadsTheFieldsByTheirNames)
{
    engine.status("running", 2);
    // A default AgentState is one that is not installed, which gives the view a gap to read.
    engine.agent(AgentState{});
    pollOnce();
    QQmlEngine qml;
    QQmlComponent component(&qml);
    component.setData(R"(
        import QtQml
        QtObject {
            property var monitor
            property string version: monitor.version
            property int kind: monitor.state.kind
            property int count: monitor.state.count
            property bool reachable: monitor.isReachable
            property bool hasGap: monitor.unattendedGap !== undefined
            property bool hasStale: monitor.staleEngine !== undefined
        })", QUrl());
    // The monitor is handed over at creation so that the bindings already have an object to read
    // when they are first evaluated.
    std::unique_ptr<QObject> view(component.createWithInitialProperties({{"monitor", QVariant::fromValue(monitor.get())}}));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    EXPECT_EQ(view->property("version").toString().toStdString(), "v1.0.0");
    EXPECT_EQ(view->property("kind").toInt(), int(EngineStateKind::running));
    EXPECT_EQ(view->property("count").toInt(), 2);
    EXPECT_TRUE(view->property("reachable").toBool());
    EXPECT_TRUE(view->property("hasGap").toBool());
    EXPECT_FALSE(view->property("hasStale").toBool());
}

TEST_F(LifetimeTest, ResultsForADroppedMonitorAreDropped)
{
    // Atomic because the start's work reads it on another thread while the test's thread sets it.
    std::atomic<bool> release{false};
    supervision->onStart = [&] {
        while (!release)
            std::this_thread::sleep_for(5ms);
        return StartResult::alreadyRunning();
    };
    monitor->start();
    monitor->poll();
    // The monitor must be dropped while the start is truly running, so the test waits until the
    // hook has been entered.
    ASSERT_TRUE(waitUntil([&] { return supervision->ensureCalls == 1; }));
    monitor.reset();
    release = true;
    // The start's work has ended and nothing it set off is still on its way.
    ASSERT_TRUE(waitUntil([] { return enginework::jobsInFlight() == 0; }));
    QCoreApplication::processEvents();
    // The explicit poll may have sent its status request before the monitor went away; a second
    // one could come only from the start.
    EXPECT_LE(engine.count("GET /v1/status"), 1) << "the start's poll never runs";
}

} // namespace
