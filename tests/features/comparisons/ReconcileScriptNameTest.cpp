// The reconcile sheet's save panel for a script: the name it proposes is taken when the panel opens, so a
// sheet left open for minutes proposes the minute the user pressed "Choose…".
#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/reconcile/ReconcileSheetModel.h"
#include "tests/features/comparisons/CompareFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/RecordingChooser.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/WaitUntil.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

// The comparisons module is imported by the render test of this binary.

namespace pindrel::test {
namespace {

Timestamp at(const QDateTime& local)
{
    return Timestamp(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
}

QString proposedName(const platform::FileRequest& request)
{
    return QFileInfo(request.selectedFile.toLocalFile()).fileName();
}

TEST(ReconcileScriptName, TheSavePanelProposesTheMinuteItOpensNotTheMinuteTheSheetWasMade)
{
    ChooserInPlace place;
    CompareEngine fake;
    Comparison run = comparisonRun("r5", "succeeded");
    run.drift = 15;
    run.tables = std::vector{comparedTable("orders", 10, 5, 0)};
    fake.runs({run}).plans(1).run(run);
    CompareModel model;
    model.setClock(std::make_shared<FakeClock>());
    model.setClient(fake.routes.client());
    model.setProject(QStringLiteral("p1"));
    model.load();
    model.watch(QStringLiteral("r5"));
    ASSERT_TRUE(waitUntil([&] { return model.watchingRun() && !model.loading(); }));

    QmlFixture fixture;
    QQuickItem* sheet = fixture.load("import QtQuick\nimport Pindrel.Comparisons\nReconcileSheet {}\n", QSize(960, 720),
                                     {{QStringLiteral("comparisons"), QVariant::fromValue(static_cast<QObject*>(&model))}});
    ASSERT_TRUE(sheet);
    fixture.window().show();
    auto* sheetModel = sheet->findChild<ReconcileSheetModel*>();
    ASSERT_TRUE(sheetModel);
    const QDateTime made(QDate(2026, 3, 14), QTime(9, 26, 40), Qt::LocalTime);
    Timestamp now = at(made);
    sheetModel->setNow([&] { return now; });
    sheetModel->setWritingScript(true);
    QCoreApplication::processEvents();
    QQuickItem* choose = nullptr;
    for (QQuickItem* item : descendants(sheet))
        if (item->isVisible() && item->property("text").toString() == QString::fromUtf8("Choose\u2026"))
            choose = item;
    ASSERT_TRUE(choose);

    // Seven minutes later the user asks for the panel, cancels it, and asks again a minute on.
    now = at(made.addSecs(7 * 60));
    fixture.click(choose);
    ASSERT_EQ(place.chooser->asked.size(), 1u);
    EXPECT_EQ(proposedName(place.chooser->asked.back()), "shop_copy-2026-03-14-0933.sql");
    place.chooser->pending(std::nullopt);
    EXPECT_EQ(sheetModel->scriptPath(), QUrl());

    now = at(made.addSecs(8 * 60));
    fixture.click(choose);
    ASSERT_EQ(place.chooser->asked.size(), 2u);
    EXPECT_EQ(proposedName(place.chooser->asked.back()), "shop_copy-2026-03-14-0934.sql");
    place.chooser->pending(QUrl::fromLocalFile(QStringLiteral("/tmp/scripts/orders.sql")));
    EXPECT_EQ(sheetModel->scriptPath(), QUrl::fromLocalFile(QStringLiteral("/tmp/scripts/orders.sql")));
}

} // namespace
} // namespace pindrel::test
