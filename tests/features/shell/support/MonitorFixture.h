/*
 * Gives tests of the engine monitor one ready monitor whose collaborators the test body can reach
 * and script. The constructor scripts a healthy engine and a shipped version, then make() puts the
 * shared doubles into a setup and builds the monitor from it. A test changes the doubles first and
 * then drives the monitor through finish() or pollOnce(), which block until the matching signal
 * has come.
 */
#pragma once
// A monitor over a fake engine, a supervisor double, a stepped clock and settings in a temporary file.

#include "features/shell/monitor/EngineMonitor.h"
#include "features/shell/wake/WakeWatcher.h"
#include "platform/session/SessionSignals.h"
#include "tests/support/FakeClock.h"
#include "tests/features/shell/support/FakeSupervision.h"
#include "tests/features/shell/support/ShellEngine.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::test {

class MonitorFixture : public ::testing::Test {
protected:
    MonitorFixture()
    {
        engine.healthy();
        supervision->setShipped("1.0.0");
        monitor = make();
    }

    std::unique_ptr<EngineMonitor> make()
    {
        EngineMonitorSetup setup;
        setup.supervision = supervision;
        setup.clock = clock;
        setup.settings = settings;
        setup.makeWakeWatcher = [this](const DaemonClient& c) { return std::make_unique<WakeWatcher>(c, session); };
        setup.relaunch = [this] {
            ++relaunches;
            return relaunchStarts;
        };
        setup.quit = [this] { ++quits; };
        setup.stopMarkPath = stopMarkPath();
        return std::make_unique<EngineMonitor>(engine.client(), setup);
    }

    /// Runs `op` and waits for the signal that says it ended.
    template <class Signal>
    void finish(Signal signal, const std::function<void()>& op)
    {
        // The spy is attached before op() runs, so a signal emitted inside op() itself is counted
        // too.
        QSignalSpy spy(monitor.get(), signal);
        op();
        ASSERT_TRUE(waitUntil([&] { return spy.count() > 0; })) << "the operation did not finish";
    }
    // The data folder is not made here; a test that writes the mark creates it first.
    std::string stopMarkPath() const { return dir.filePath(QStringLiteral("data/engine-stopped")).toStdString(); }
    void pollOnce() { finish(&EngineMonitor::pollFinished, [this] { monitor->poll(); }); }
    std::optional<std::string> text(const std::optional<QString>& value) const
    {
        return value ? std::optional<std::string>(value->toStdString()) : std::nullopt;
    }

    ShellEngine engine;
    std::shared_ptr<FakeSupervision> supervision = std::make_shared<FakeSupervision>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Stands before settings, whose initializer already needs the folder's path.
    QTemporaryDir dir;
    std::shared_ptr<QSettings> settings =
        std::make_shared<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    std::shared_ptr<platform::SessionSignalsDouble> session = std::make_shared<platform::SessionSignalsDouble>();
    int relaunches = 0;
    int quits = 0;
    bool relaunchStarts = true;
    // Declared last, so it is destroyed first, while the engine, the folder and the counters its
    // callbacks write to still exist.
    std::unique_ptr<EngineMonitor> monitor;
};

} // namespace pindrel::test
