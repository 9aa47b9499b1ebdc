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

/// The rows `list` has made, shown or kept aside for reuse.
QList<QQuickItem*> rowsMade(QQuickItem* list)
{
    QList<QQuickItem*> made;
    for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems())
        if (qobject_cast<ReconcileHistoryRow*>(item))
            made << item;
    return made;
}

// Made before it is in a window, the list makes no rows for a room it does not know yet (only the current one
// a list always makes); in the window it stands below the table's header from its first layout, so it makes
// the rows in view and no row that a later move would leave out of view.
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
    QQuickItem* list = listOf(root, 200);
    ASSERT_TRUE(list);
    EXPECT_LE(rowsMade(list).size(), 1) << "rows made before the history was in a window";

    fixture.settledGrab();
    const QList<QQuickItem*> made = rowsMade(list);
    QList<QQuickItem*> shown;
    for (QQuickItem* row : made)
        if (row->isVisible())
            shown << row;
    ASSERT_GT(shown.size(), 3);
    EXPECT_EQ(rowsOutOfView(list, shown), 0);
    EXPECT_EQ(made.size(), shown.size()) << "rows made for a list " << list->height() << " high";
}

} // namespace
} // namespace pindrel::test
