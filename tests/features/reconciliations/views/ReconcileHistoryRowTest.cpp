// One row of the reconciliation history on its own, over the table's look: how often its texts lay themselves
// out when it first shows a run and when the run changes.
#include "features/reconciliations/history/ReconcileHistoryRow.h"
#include "features/reconciliations/model/ReconcileRuns.h"
#include "tests/features/reconciliations/support/ReconcileEngine.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TextLayouts.h"

#include <QQmlComponent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace pindrel::test {
namespace {

const QByteArray rowQml = R"(
import QtQuick
import Pindrel.Reconciliations
Item {
    id: root
    required property ReconcileRuns runs
    width: 1000
    height: 60
    ReconcileHistoryLook {
        id: look
        widths: [260, 90, 100, 100, 110, 150]
        width: root.width
        actionWidth: 22
        rowHeight: 52
    }
    ReconcileHistoryRow { look: look; runs: root.runs; index: 0 }
}
)";


// A row makes its texts at its first polish, each already holding its font, its width and its words, so that
// each lays itself out once rather than empty first; a changed run lays out again only the texts that changed.
TEST(ReconcileHistoryRowView, EachTextLaysItselfOutOnceWhenTheRowFirstShowsItsRun)
{
    QmlFixture fixture;
    ReconcileRuns runs;
    Reconciliation run = repairRun("r1", "succeeded");
    run.name = "Nightly orders";
    run.startedAt = Timestamp(std::chrono::sys_days{std::chrono::year{2026} / 12 / 15});
    runs.setRuns({run});
    QQuickItem* root = fixture.load(rowQml, {1000, 60}, {{"runs", QVariant::fromValue<QObject*>(&runs)}});
    ASSERT_NE(root, nullptr);
    ReconcileHistoryRow* row = root->findChild<ReconcileHistoryRow*>();
    ASSERT_NE(row, nullptr);
    TextLayouts layouts(*row);
    fixture.settledGrab();

    // The five cells and the start under the name; the pill and the button lay out their own.
    ASSERT_GE(layouts.count(), 6u);
    EXPECT_TRUE(layouts.notOnce().isEmpty()) << layouts.notOnce().join(u'\n').toStdString();

    layouts.restart();
    run.updated = 41;
    runs.replace(run);
    fixture.settledGrab();
    EXPECT_EQ(layouts.laidOut(), 1) << "only the updated count changed";
}

// A row reads its run once when it first shows it and styles each of its five cells once, as it makes them; a
// run that changes is read and restyled once, and a row left at its index when the run there goes reads the
// one that takes its place.
TEST(ReconcileHistoryRowView, ARowReadsItsRunAndStylesItsCellsOncePerChange)
{
    QmlFixture fixture;
    ReconcileRuns runs;
    Reconciliation run = repairRun("r1", "succeeded");
    runs.setRuns({run});
    const quint64 read = ReconcileHistoryRow::runsRead();
    const quint64 styled = ReconcileHistoryRow::cellsStyled();
    QQuickItem* root = fixture.load(rowQml, {1000, 60}, {{"runs", QVariant::fromValue<QObject*>(&runs)}});
    ASSERT_NE(root, nullptr);
    ReconcileHistoryRow* row = root->findChild<ReconcileHistoryRow*>();
    ASSERT_NE(row, nullptr);
    fixture.settledGrab();
    EXPECT_EQ(ReconcileHistoryRow::runsRead() - read, 1u) << "first shown";
    EXPECT_EQ(ReconcileHistoryRow::cellsStyled() - styled, 5u) << "first shown";

    const auto since = [&](const auto& change) {
        const quint64 readBefore = ReconcileHistoryRow::runsRead();
        const quint64 styledBefore = ReconcileHistoryRow::cellsStyled();
        change();
        fixture.settledGrab();
        return std::pair{ReconcileHistoryRow::runsRead() - readBefore, ReconcileHistoryRow::cellsStyled() - styledBefore};
    };
    run.updated = 41;
    EXPECT_EQ(since([&] { runs.replace(run); }), std::pair(quint64(1), quint64(5))) << "the run changed";
    Reconciliation before = repairRun("r0", "failed");
    before.name = "Earlier";
    EXPECT_EQ(since([&] { runs.setRuns({before, run}); }).first, 1u) << "the history reloaded";
    EXPECT_EQ(row->runID(), QStringLiteral("r0"));
    EXPECT_EQ(since([&] { runs.remove("r0"); }).first, 1u) << "the run at its index went";
    EXPECT_EQ(row->runID(), QStringLiteral("r1"));
}

} // namespace
} // namespace pindrel::test
