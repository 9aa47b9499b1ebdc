// The Compare screen's models against the real stand-in engine: start a comparison from a plan and follow
// it to its end, review rows and exclude one, reconcile with the owner check doubled, and export.
#include "client/connections/ConnectionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "features/comparisons/export/ExportModel.h"
#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/reconcile/ReconcileSheetModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/OrdersMapping.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/WaitUntil.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// One test drives the client, the models and an engine process through a whole comparison, each
// stage feeding the next: the settled run kept in `done` supplies the run id and the counts that
// the reconciliation and the export are checked against. The models answer asynchronously, so a
// stage waits with waitUntil before its results are read. RevealDouble takes the place of the
// platform's file reveal: it keeps the paths of the last call and reports success, so the end of
// the test can compare them with the files written.
class RevealDouble : public platform::FileReveal {
public:
    QStringList shown;
    bool reveal(const QStringList& paths) override
    {
        shown = paths;
        return true;
    }
};

TEST(ComparisonsOnEngine, CompareReviewReconcileAndExport)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
    const DaemonClient client(engine.socketPath(), std::chrono::seconds(30));
    const std::string project = createProject(client, "Compare").id;
    const DaemonConnection source = standInConnection(client, project, "Primary");
    const DaemonConnection target = standInConnection(client, project, "Replica");
    const SavedPlan plan = createPlan(client, project, "Sales", source.id, "sales", target.id, "sales", ordersMapping());

    // Shared with the model, so the test can move the time forward while the model's follow loop
    // is using the same clock.
    auto clock = std::make_shared<FakeClock>();
    CompareModel model;
    model.setClock(clock);
    model.setClient(client);
    model.setProject(QString::fromStdString(project));
    model.load();
    ASSERT_TRUE(waitUntil([&] { return model.hasPlans() && !model.loading(); }));

    // The spy is attached before the start, so the signal cannot slip by between the call and the
    // wait.
    QSignalSpy started(&model, &CompareModel::startFinished);
    model.startPlan(QString::fromStdString(plan.id), 0);
    ASSERT_TRUE(waitUntil([&] { return started.count() == 1; })) << model.errorText().toStdString();
    // The signal alone does not prove a start: an empty first argument counts as a failure here,
    // and the model's error text says why.
    ASSERT_FALSE(started.at(0).at(0).toString().isEmpty()) << model.errorText().toStdString();
    // Follow it: every step of the clock lets the loop poll once more.
    ASSERT_TRUE(waitUntil(
        [&] {
            clock->advance(std::chrono::seconds(1));
            return model.watching() && model.watching()->isSettled();
        }));
    // A copy, because the model reads the run again after the exclusion below, while the later
    // sums need the counts from before it.
    const Comparison done = *model.watching();
    ASSERT_EQ(done.state, "succeeded") << done.detail.value_or("");
    ASSERT_GE(done.drift, 1);

    // Review the orders rows and exclude the first.
    RowReviewModel* review = model.openReview(QStringLiteral("orders"));
    ASSERT_TRUE(review);
    // The test takes over the review it was handed. Being declared after the model, it is
    // destroyed before it.
    std::unique_ptr<RowReviewModel> owned(review);
    // Kind 0 is opened when the first table has differing rows, otherwise kind 1: 2 differing rows
    // give 0, none gives 1.
    const int kind = done.tables->front().differing >= 1 ? 0 : 1;
    review->show(kind);
    ASSERT_TRUE(waitUntil([&] { return !review->loading() && review->page(); }));
    ASSERT_GE(review->rows()->rowCount(), 1) << review->errorText().toStdString();
    review->setRow(0, false);
    // Waiting for loading to end as well means the page checked next is the one read after the
    // change.
    ASSERT_TRUE(waitUntil([&] { return review->excludedEverywhere() == 1 && !review->loading(); }));
    EXPECT_FALSE(review->page()->rows.front().included);

    // Reconcile, the owner check doubled; the model has read the run again once the exclusion was taken.
    ASSERT_TRUE(waitUntil([&] { return model.watching() && model.watching()->excludedRows() == 1; }));
    OwnerCheckDouble check;
    ReconcileSheetModel sheet(&model, *model.watching(), &check);
    ASSERT_TRUE(sheet.ready());
    // Figures and reason are taken before start(), so they are what the sheet offered for approval
    // and not what a started run reports.
    const std::int64_t approvedInserts = sheet.willInsert();
    const std::int64_t approvedUpdates = sheet.willUpdate();
    const QString approvedReason = sheet.presenceReason();
    QSignalSpy reconciled(&sheet, &ReconcileSheetModel::started);
    sheet.start();
    ASSERT_TRUE(waitUntil([&] { return reconciled.count() == 1; })) << sheet.refusalText().toStdString();
    EXPECT_EQ(check.reasons.size(), 1);
    const Reconciliation repair =
        reconciliation(client, reconciled.at(0).at(0).toString().toStdString(), project);
    EXPECT_EQ(repair.runID, reconciled.at(0).at(0).toString().toStdString());
    EXPECT_EQ(check.reasons.value(0), approvedReason);
    // `done` still counts the excluded row, hence the 1: with 2 missing and 3 differing rows,
    // inserts and updates together must be 4.
    EXPECT_EQ(approvedInserts + approvedUpdates + 1, done.missing + done.differing) << "the excluded row is approved";

    // What the user approved is what the run writes: the excluded row is in neither.
    Reconciliation written = repair;
    // The record read just after the start may still be in progress, so it is fetched again until
    // it is settled and its written counts are final.
    ASSERT_TRUE(waitUntil([&] {
        written = reconciliation(client, repair.runID, project);
        return written.isSettled();
    }));
    EXPECT_EQ(written.state, "succeeded");
    EXPECT_EQ(written.inserted, approvedInserts);
    EXPECT_EQ(written.updated, approvedUpdates);
    EXPECT_EQ(written.inserted + written.updated + 1, done.missing + done.differing) << "the excluded row is not written";

    // Export to a folder of ours (the engine writes only inside the home) and find the files there.
    QTemporaryDir folder(QString::fromStdString(engine.home()) + QStringLiteral("/exports-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    auto reveal = std::make_shared<RevealDouble>();
    ExportModel exporter;
    exporter.setReveal(reveal);
    exporter.setRunID(QString::fromStdString(done.runID));
    exporter.setProject(QString::fromStdString(project));
    exporter.setClient(client);
    exporter.setDirectory(QUrl::fromLocalFile(folder.path()));
    exporter.exportNow();
    // Leaving the busy state does not tell success from failure, so written() is asserted before
    // it is dereferenced.
    ASSERT_TRUE(waitUntil([&] { return !exporter.busy(); }));
    ASSERT_TRUE(exporter.written()) << exporter.problemText().toStdString();
    ASSERT_FALSE(exporter.written()->files.empty());
    for (const std::string& file : exporter.written()->files) {
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file))) << file;
        EXPECT_TRUE(QString::fromStdString(file).startsWith(folder.path())) << file;
    }
    exporter.reveal();
    EXPECT_EQ(reveal->shown.size(), static_cast<qsizetype>(exporter.written()->files.size()));
}

} // namespace
} // namespace pindrel::test
