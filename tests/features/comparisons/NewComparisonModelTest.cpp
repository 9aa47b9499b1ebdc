/*
 * Exercises a saved plan's summary texts and the two-step wizard that starts a comparison from
 * such a plan. The first test builds a plan in memory and checks which tables are reported as
 * transformed. The second wires a compare model to canned engine replies, hands it to the wizard,
 * and follows it from choosing a plan to the request body that is finally posted.
 */
#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/text/NewComparisonText.h"
#include "features/comparisons/wizard/NewComparisonModel.h"
#include "tests/features/comparisons/CompareFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// An empty target makes a source table without a partner, which the "unpaired" entry below relies
// on.
TablePair pair(const std::string& name, bool selected, const std::string& target, std::vector<ColumnPair> columns)
{
    TablePair p;
    p.sourceTable = name;
    p.targetTable = target;
    p.selected = selected;
    p.columns = std::move(columns);
    return p;
}

// Both sides are named c so that an expression such as UPPER(c) refers to the column itself; an
// empty expression and an empty cast together mean a plain copy.
ColumnPair column(bool included, const std::string& expression, const std::string& cast)
{
    ColumnPair c;
    // Moved in whole: GCC 12 at -O3 misreads an assignment of a short literal here as an overlapping copy.
    c.sourceColumn = std::string(1, 'c');
    c.targetColumn = std::string(1, 'c');
    c.included = included;
    c.expression = expression;
    c.cast = cast;
    return c;
}

TEST(NewComparisonWizard, TransformedTablesAreSelectedPairedAndChangedByAnIncludedColumn)
{
    SavedPlan plan;
    // Without a mapping the result is unset rather than an empty list, so callers must test it
    // before dereferencing; the warning text is simply empty.
    EXPECT_FALSE(comparetext::transformedTables(plan));
    EXPECT_TRUE(comparetext::transformedWarning(plan).isEmpty());
    plan.mapping = Mapping{};
    // Three of these five pairs each miss one condition: the column is excluded, the table is not
    // selected, or there is no target. That leaves "casted", which qualifies by its cast, and
    // "computed", which qualifies by its expression.
    plan.mapping->pairs = {
        pair("casted", true, "casted", {column(true, "", "CHAR(10)")}),
        pair("only_excluded", true, "only_excluded", {column(false, "UPPER(c)", "")}),
        pair("not_selected", false, "not_selected", {column(true, "UPPER(c)", "")}),
        pair("unpaired", true, "", {column(true, "UPPER(c)", "")}),
        pair("computed", true, "computed", {column(true, "UPPER(c)", "")}),
    };
    EXPECT_EQ(*comparetext::transformedTables(plan), (QStringList{"casted", "computed"}));
    EXPECT_EQ(comparetext::transformedWarning(plan),
              QStringLiteral("2 table(s) will not be compared, because the plan casts or computes columns in them and "
                             "the target is meant to differ: casted, computed. They are listed in the results as not "
                             "compared."));
    // The mapping alone gives no count: the text appears once the summary is set, and its 3 is the
    // summary's selected value.
    EXPECT_TRUE(comparetext::tableCount(plan).isEmpty());
    plan.summary = MappingSummary{};
    plan.summary->selected = 3;
    EXPECT_EQ(comparetext::tableCount(plan), QStringLiteral("  \u00b7  3 table(s) paired"));
}

TEST(NewComparisonWizard, TheRangeStaysInItsStepsAndTheDefaultSendsNone)
{
    CompareEngine fake;
    fake.runs({comparisonRun("r1", "running")}).plans(1).run(comparisonRun("r1", "running"));
    fake.routes.route("POST /v1/plans/plan-1/compare", 200, R"({"run_id":"r1","tables":1})");
    CompareModel model;
    model.setClock(std::make_shared<FakeClock>());
    model.setClient(fake.routes.client());
    model.setProject(QStringLiteral("p1"));
    model.load();
    // Loading finishes through the event loop, so the plan must have arrived before the wizard is
    // driven.
    ASSERT_TRUE(waitUntil([&] { return model.hasPlans() && !model.loading(); }));

    NewComparisonModel wizard;
    wizard.setComparisonsObject(&model);
    wizard.proceed(); // no plan chosen: stays
    EXPECT_EQ(wizard.step(), 0);
    wizard.select(QStringLiteral("plan-1"));
    wizard.proceed();
    EXPECT_EQ(wizard.step(), 1);
    wizard.stepUp();
    EXPECT_EQ(wizard.rangeRows(), 2100);
    // Values outside the range are moved to the nearest end instead of being refused: 10 becomes
    // 100 and 90000 becomes 50000.
    wizard.setRangeRows(10);
    EXPECT_EQ(wizard.rangeRows(), 100);
    wizard.setRangeRows(90000);
    EXPECT_EQ(wizard.rangeRows(), 50000);

    // Attached before the proceed that posts the request, so the signal cannot be missed.
    QSignalSpy finished(&wizard, &NewComparisonModel::finished);
    wizard.proceed(); // "Engine default": no range whatever the size says
    EXPECT_TRUE(wizard.busy());
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(wizard.busy());
    // The size still stands at 50000 from the clamping above, yet the body is an empty object,
    // because the size counts only when the default is not in force.
    EXPECT_EQ(fake.routes.lastBody("POST /v1/plans/plan-1/compare"), json::Json::object());
    EXPECT_EQ(wizard.stepText(), QStringLiteral("Step 2 of 2"));
}

} // namespace
} // namespace pindrel::test
