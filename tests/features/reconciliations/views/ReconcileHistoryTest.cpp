// The reconciliation history made over a history already loaded, as the screen opens it: what its first screen
// makes.
#include "features/reconciliations/history/ReconcileHistoryRow.h"
#include "features/reconciliations/model/ReconcileModel.h"
#include "tests/features/reconciliations/support/ReconcileEngine.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pindrel::test {
namespace {

const QByteArray historyQml = R"(
import QtQuick
import Pindrel.Reconciliations
Item {
    id: host
    required property ReconcileModel model
    ReconcileHistory { width: host.width; model: host.model }
}
)";

// The list stands below the table's header from its first layout, so it makes the rows in view and no row
// that a later move would leave out of view.
TEST(ReconcileHistoryView, TheFirstScreenMakesOnlyTheRowsInView)
{
    QmlFixture fixture;
    ReconcileModel model;
    std::vector<Reconciliation> runs;
    for (int i = 0; i < 200; ++i)
        runs.push_back(repairRun(std::string("r").append(std::to_string(i)), "succeeded"));
    model.runs()->setRuns(runs);
    QQuickItem* root = fixture.load(historyQml, {1184, 800}, {{"model", QVariant::fromValue<QObject*>(&model)}});
    ASSERT_TRUE(root);
    fixture.settledGrab();
    QQuickItem* list = listOf(root, 200);
    ASSERT_TRUE(list);

    QList<QQuickItem*> made;
    QList<QQuickItem*> shown;
    for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (!qobject_cast<ReconcileHistoryRow*>(item))
            continue;
        made << item;
        if (item->isVisible())
            shown << item;
    }
    ASSERT_GT(shown.size(), 3);
    EXPECT_EQ(rowsOutOfView(list, shown), 0);
    EXPECT_EQ(made.size(), shown.size()) << "rows made for a list " << list->height() << " high";
}

} // namespace
} // namespace pindrel::test
