// The DDL comparison sheet with its schema change sheet open: once changes are applied the comparison is
// read afresh, so a dropped column does not stay on screen; with every table identical and hidden the
// definitions pane says that all tables match.
#include "features/plans/ddl/DDLModel.h"
#include "features/plans/ddl/DDLRequest.h"
#include "features/plans/schemachanges/SchemaChangeModel.h"
#include "tests/features/plans/support/SchemaChangeBuilders.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <gtest/gtest.h>

// The plans module is imported once for the program, in PlansRenderTest.cpp.

namespace pindrel::test {
namespace {

// Both sides start from the same three lines. withLegacy adds a fourth to the target alone, so the
// number of target lines tells the two states apart: 4 before the apply, 3 after it.
DDLComparison customers(bool withLegacy)
{
    DDLComparison c;
    c.table = "customers";
    c.status = withLegacy ? DDLStatus::different : DDLStatus::identical;
    c.sourceLines = {{"CREATE TABLE `customers` (", false}, {"  `id` bigint NOT NULL", false}, {")", false}};
    c.targetLines = c.sourceLines;
    // Position 2 is the closing parenthesis, so the extra column lands after `id` and inside the
    // table's definition.
    if (withLegacy)
        c.targetLines.insert(c.targetLines.begin() + 2, {"  `legacy_code` char(8) DEFAULT NULL,", true});
    return c;
}

std::string comparison(bool withLegacy)
{
    DDLSummary summary;
    summary.different = withLegacy ? 1 : 0;
    summary.identical = withLegacy ? 0 : 1;
    return DDLEnvelope{{customers(withLegacy)}, summary}.toJson().dump();
}

TEST(DDLSheet, AnApplyReadsTheComparisonAfreshAndAllTablesMatchingSaySo)
{
    WarningRecorder warnings;
    RouteEngine fake;
    fake.route("POST /v1/mappings/ddl-compare", 200, comparison(true));
    // The fake engine does not connect this plan with the comparison: what the comparison shows
    // after the apply depends solely on the reply routed for it at that time.
    fake.route("POST /v1/schema-changes/plan", 200,
               planReply(report({change(ChangeImpact::additive, "customers", "ALTER TABLE `customers` ADD COLUMN `x` int NULL")},
                                "shop_copy")));
    fake.route("POST /v1/schema-changes/apply", 200, applyReply());
    QmlFixture fixture;
    const QVariantMap request = DDLRequest{"c1", "shop", "c2", "shop_copy", DatabaseEngine::mysql8, DatabaseEngine::mysql8}.toVariant();
    QQuickItem* sheet = fixture.load("import QtQuick\nimport Pindrel.Plans\nDDLCompareSheet {}", QSize(1180, 760),
                                     {{"request", request}, {"socketPath", QString::fromStdString(fake.engine.path())}});
    ASSERT_TRUE(sheet);
    fixture.window().show();
    auto* ddl = sheet->findChild<DDLModel*>();
    ASSERT_TRUE(ddl);
    ASSERT_TRUE(waitUntil([&] { return ddl->hasReport() && !ddl->loading(); }));
    ASSERT_NE(ddl->selected(), nullptr);
    EXPECT_EQ(ddl->selected()->targetLines.size(), 4u) << "the column to drop is shown";

    // "Schema Changes", then apply what it plans.
    QQuickItem* changesButton = nullptr;
    // The signal is checked as well as the text, because an item without a clicked signal, such as
    // a label, may carry the same words. indexOfSignal gives -1 when there is none.
    for (QQuickItem* item : descendants(sheet))
        if (item->property("text").toString() == "Schema Changes" && item->metaObject()->indexOfSignal("clicked()") >= 0)
            changesButton = item;
    ASSERT_TRUE(changesButton);
    QMetaObject::invokeMethod(changesButton, "clicked");
    SchemaChangeModel* changes = nullptr;
    // The search is repeated inside the wait, since the sheet that holds this model need not exist
    // yet when the click returns.
    ASSERT_TRUE(waitUntil([&] { return (changes = sheet->findChild<SchemaChangeModel*>()) != nullptr; }));
    changes->setSocketPath(QString::fromStdString(fake.engine.path()));
    changes->replan();
    ASSERT_TRUE(waitUntil([&] { return changes->hasReport() && !changes->loading(); }));
    // The reply is swapped before the apply. Swapped later, the second read could still get the
    // comparison with the legacy column.
    fake.route("POST /v1/mappings/ddl-compare", 200, comparison(false));
    changes->apply();
    ASSERT_TRUE(waitUntil([&] { return changes->hasApplyReport(); }));
    // One request came from opening the sheet, the second from the apply. The count rises when the
    // request arrives, so the wait also needs loading to end before the summary is read.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/mappings/ddl-compare") == 2 && !ddl->loading(); }))
        << "the open comparison is read again after the apply";
    EXPECT_EQ(ddl->summary()["identical"].toLongLong(), 1);
    EXPECT_EQ(ddl->selected(), nullptr) << "the only table is identical, and hidden";
    EXPECT_EQ(ddl->noneShownText(), "All tables match.");
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
