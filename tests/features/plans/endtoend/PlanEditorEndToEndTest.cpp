// The plans section's editor against the real stand-in engine, driven through the coordinator: a new
// mapping built, its expression tried on a real row, saved, listed, reopened with its edits, checked.
#include "features/expressions/evaluator/ExpressionEvaluator.h"
#include "features/plans/coordinator/PlansCoordinator.h"
#include "tests/features/mapping/endtoend/MappingOnEngine.h"

namespace pindrel::test {
namespace {

using PlanEditorOnEngine = MappingOnEngine;

TEST_F(PlanEditorOnEngine, NewMappingSavedListedReopenedAndChecked)
{
    PlansCoordinator coordinator;
    coordinator.setClient(client);
    coordinator.setProject(QString::fromStdString(project.toStdString()));
    int opened = 0;
    QObject::connect(&coordinator, &PlansCoordinator::openFinished, [&] { ++opened; });
    auto listed = [&] {
        coordinator.loadPlans();
        return eventually([&] { return !coordinator.loading(); });
    };
    ASSERT_TRUE(listed());
    EXPECT_FALSE(coordinator.hasPlans());

    // A new mapping: the coordinator lists the project's connections in the fresh model.
    coordinator.newMapping();
    ASSERT_EQ(coordinator.route(), PlansCoordinator::Route::editor);
    MappingModel* model = coordinator.mapping();
    ASSERT_TRUE(eventually([&] { return model->connections().size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(chooseAndDiscover(*model));

    // The expression editor's evaluator tries the expression on a row of the source table.
    ExpressionEvaluator evaluator(client);
    const ExpressionRequest request{source, "sales", "orders", kExpression, ""};
    evaluator.evaluateNow(request);
    ASSERT_TRUE(eventually([&] { return !evaluator.pending(); }));
    EXPECT_FALSE(evaluator.hasTransportError()) << evaluator.transportError().toStdString();
    ASSERT_TRUE(evaluator.result());
    EXPECT_TRUE(evaluator.result()->ok) << evaluator.result()->error.value_or("");
    EXPECT_EQ(evaluator.answered(), request);

    ASSERT_NO_FATAL_FAILURE(edit(*model));
    ASSERT_NO_FATAL_FAILURE(save(*model, QStringLiteral("Nightly orders")));
    const QString id = QString::fromStdString(model->savedPlan()->id);

    // Back to the list: the plan is listed, never checked by hand yet.
    coordinator.backToList();
    EXPECT_EQ(coordinator.route(), PlansCoordinator::Route::list);
    ASSERT_TRUE(eventually([&] { return coordinator.hasPlans() && !coordinator.loading(); }));
    ASSERT_EQ(coordinator.plans().size(), 1u);
    EXPECT_EQ(coordinator.plans()[0].name, "Nightly orders");
    EXPECT_FALSE(coordinator.lastError()) << coordinator.lastErrorText().toStdString();

    // Reopened in a fresh model, the edits are there.
    coordinator.open(id);
    ASSERT_TRUE(eventually([&] { return opened == 1; }));
    MappingModel* reopened = coordinator.mapping();
    ASSERT_NE(reopened, model);
    ASSERT_TRUE(reopened->savedPlan());
    EXPECT_EQ(reopened->savedPlan()->name, "Nightly orders");
    EXPECT_EQ(reopened->connections().size(), 2u);
    expectEdits(*reopened);

    // Check Schemas: the engine reads both schemas against the plan and changes nothing.
    await([&](auto done) { reopened->reconcile(false, done); });
    EXPECT_EQ(reopened->lastError(), std::nullopt) << reopened->lastError()->toStdString();
    ASSERT_TRUE(reopened->drift());
    const DriftReport& report = *reopened->drift();
    EXPECT_FALSE(report.persisted);
    if (!report.isClean()) {
        EXPECT_FALSE(report.drifts.front().table.empty()) << "a report that is not clean says what moved";
    }
    expectEdits(*reopened);

    // The list shows the check's outcome.
    coordinator.backToList();
    ASSERT_TRUE(eventually([&] { return !coordinator.loading() && coordinator.plans()[0].reconciledAt.has_value(); }));
    EXPECT_NE(coordinator.rows()->row(0)["checkTitle"].toString(), "Never checked");
}

} // namespace
} // namespace pindrel::test
