#pragma once
// The tray program's controller and its widget view over a test engine, wired as the program wires them:
// the application running, the refresh loop on a clock that moves only when the test steps it.

#include "menubar/menu/MenuBar.h"
#include "menubar/menu/TrayView.h"
#include "tests/menubar/MenuBarTesting.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitLimit.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace pindrel::menubar::test {

class TrayUnderTest {
public:
    /// `runningBuild`: the build the item says it is; `now`: the menu's "now".
    TrayUnderTest(RouteEngine& engine, std::string runningBuild, Timestamp now)
        : notifier(engine.client(), center, clock), controller(setupFor(engine, std::move(runningBuild), now), notifier)
    {
        view.attach(controller);
    }

    /// Starts the controller; true once its first pass has ended.
    bool start()
    {
        controller.start();
        return passes.count() > 0 || passes.wait(pindrel::test::kWaitLimitMs);
    }

    RecordingCenter center;
    std::shared_ptr<RecordingApp> app = runningApp();
    std::shared_ptr<pindrel::test::FakeClock> clock = std::make_shared<pindrel::test::FakeClock>();
    QTemporaryDir dir;
    Notifier notifier;
    MenuBar controller;
    TrayView view;
    /// The controller's passes since it was made.
    QSignalSpy passes{&controller, &MenuBar::passFinished};

private:
    static std::shared_ptr<RecordingApp> runningApp()
    {
        auto app = std::make_shared<RecordingApp>();
        app->running = true;
        return app;
    }

    MenuBarSetup setupFor(RouteEngine& engine, std::string runningBuild, Timestamp now)
    {
        MenuBarSetup setup;
        setup.client = engine.client();
        setup.app = app;
        setup.runningBuild = std::move(runningBuild);
        setup.now = [now] { return now; };
        setup.clock = clock;
        setup.stopMarkPath = dir.filePath(QStringLiteral("engine-stopped")).toStdString();
        return setup;
    }
};

} // namespace pindrel::menubar::test
