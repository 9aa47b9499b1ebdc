// The row review grid's sideways scroll bar when its pane is shown with its rows already there: the page's
// layouts pass the grid through narrower widths before its own, and a bar turned on there fades out in sight
// for most of a second on a page its columns fit. It is on only where the columns are wider than the page.
#include "features/comparisons/review/RowReviewModel.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/WaitUntil.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// As Qt Quick Controls numbers a scroll bar's policies.
constexpr int kAsNeeded = 0;
constexpr int kAlwaysOn = 2;

/// Update rows of five columns: both sides of each fit a page 1664 wide, not one 844 wide.
std::string updatePage()
{
    ComparisonRowPage page;
    page.table = "orders";
    page.kind = "update";
    page.keyColumns = {"id"};
    page.columns = {"id", "customer", "total", "note", "updated_at"};
    page.kept = 3;
    page.found = 3;
    page.limit = 100;
    for (int i = 0; i < 3; ++i) {
        ComparisonRow row;
        const std::string key = std::to_string(1000 + i);
        row.key = {key};
        row.source = RowValues{key, "ACME Ltd", "19.99", std::nullopt, "2026-12-01 10:00:00"};
        row.target = RowValues{key, "ACME Ltd", "21.50", "", "2026-12-01 10:00:00"};
        row.included = true;
        row.keyJSON = std::string("[").append(key).append("]");
        page.rows.push_back(row);
    }
    return page.toJson().dump();
}

struct Case {
    int width;
    int policy;
    double thumbOpacity;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.width << " wide"; }

class RowReviewSidewaysBar : public ::testing::TestWithParam<Case> {
protected:
    RouteEngine fake;
    RowReviewModel model{fake.client(), "p1", "r1", "orders", {3, 0, 0}};
    QmlFixture fixture;
};

TEST_P(RowReviewSidewaysBar, ShowsItsThumbOnlyWhereTheColumnsAreWiderThanThePage)
{
    fake.route("GET /v1/comparisons/r1/rows", 200, updatePage());
    model.load();
    ASSERT_TRUE(waitUntil([&] { return model.hasPage(); }));
    // Hidden until a table is reviewed, as in the run view.
    QQuickItem* root = fixture.load("import QtQuick\nimport QtQuick.Layouts\nimport Pindrel.Comparisons\n"
                                    "ColumnLayout { property alias pane: pane\n"
                                    "  RowReviewPane { id: pane; Layout.fillWidth: true; visible: review !== null } }\n",
                                    QSize(GetParam().width, 720));
    ASSERT_TRUE(root);
    fixture.window().show();
    fixture.settledGrab();

    // The rows are there before the page lays the pane out, as when the engine answers before the next frame.
    QQmlProperty::write(root, QStringLiteral("pane.review"), QVariant::fromValue<QObject*>(&model));
    QQuickItem* bar = nullptr;
    for (QQuickItem* item : descendants(root))
        if (item->inherits("QQuickScrollBar") && item->property("orientation").toInt() == Qt::Horizontal
            && item->parentItem()->inherits("QQuickTableView"))
            bar = item;
    ASSERT_TRUE(bar);
    QQuickItem* table = bar->parentItem();
    ASSERT_TRUE(waitUntil([&] { return table->width() == GetParam().width && table->property("rows").toInt() == 3; }));
    fixture.settledGrab();

    EXPECT_EQ(QQmlProperty::read(bar, QStringLiteral("policy")).toInt(), GetParam().policy);
    const auto* thumb = QQmlProperty::read(bar, QStringLiteral("contentItem")).value<QQuickItem*>();
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->opacity(), GetParam().thumbOpacity);
}

INSTANTIATE_TEST_SUITE_P(Widths, RowReviewSidewaysBar,
                         ::testing::Values(Case{1664, kAsNeeded, 0.0}, Case{844, kAlwaysOn, 0.75}),
                         [](const ::testing::TestParamInfo<Case>& each) { return std::to_string(each.param.width); });

} // namespace
} // namespace pindrel::test
