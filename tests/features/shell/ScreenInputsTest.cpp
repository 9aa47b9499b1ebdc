// Every screen model takes the window's engine handle the same way: handing the same handle again changes
// nothing, and a handle that goes away is not handed back afterwards.
#include "client/core/EngineHandle.h"
#include "features/changecapture/model/CDCModel.h"
#include "features/comparisons/model/CompareModel.h"
#include "features/notifications/model/NotificationsModel.h"
#include "features/overview/model/OverviewModel.h"
#include "features/plans/hooks/PlanHooksModel.h"
#include "features/reconciliations/model/ReconcileModel.h"
#include "features/schedules/model/SchedulesModel.h"
#include "features/snapshots/model/SnapshotsModel.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pindrel;

namespace {

// Runs one scenario over several unrelated model classes by reaching them through QObject and
// their "engine" property alone. Each row pairs a name for failure messages with a factory, so
// every class gets a fresh object. The property is written twice with one handle, read back, and
// read again after the handle has been destroyed, while a spy counts its change signal.
struct Model {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

template <class T>
Model model(const char* name)
{
    // The lambda's result is converted to a QObject pointer, which is why T must derive from
    // QObject and be constructible without arguments.
    return {name, [] { return std::make_unique<T>(); }};
}

TEST(ScreenInputs, TheSameHandleTwiceNotifiesOnceAndAHandleThatWentAwayReadsAsNone)
{
    const Model models[] = {
        model<OverviewModel>("OverviewModel"),       model<CompareModel>("CompareModel"),
        model<NotificationsModel>("NotificationsModel"), model<PlanHooksModel>("PlanHooksModel"),
        model<SchedulesModel>("SchedulesModel"),     model<SnapshotsModel>("SnapshotsModel"),
        model<ReconcileModel>("ReconcileModel"),     model<CDCModel>("CDCModel"),
    };
    for (const Model& each : models) {
        const std::unique_ptr<QObject> screen = each.make();
        const QMetaObject* meta = screen->metaObject();
        const QMetaProperty engine = meta->property(meta->indexOfProperty("engine"));
        // A missing property has index -1 and gives an invalid QMetaProperty, so this must hold
        // before its notify signal is used.
        ASSERT_TRUE(engine.isValid()) << each.name;
        QSignalSpy notified(screen.get(), engine.notifySignal());
        {
            // The inner block ends the handle's life while the model lives on. Widening its scope
            // would leave the last check reading a handle that still exists.
            EngineHandle handle(DaemonClient(std::string("/nonexistent/pindrel-inputs.sock"), std::chrono::seconds(1)));
            const QVariant value = QVariant::fromValue(&handle);
            ASSERT_TRUE(engine.write(screen.get(), value)) << each.name;
            engine.write(screen.get(), value);
            // Two writes, one signal: the second write hands over the same pointer and must not
            // announce a change.
            EXPECT_EQ(notified.count(), 1) << each.name;
            EXPECT_EQ(engine.read(screen.get()).value<EngineHandle*>(), &handle) << each.name;
        }
        EXPECT_EQ(engine.read(screen.get()).value<EngineHandle*>(), nullptr) << each.name;
    }
}

} // namespace
