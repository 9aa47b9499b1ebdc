// The plans list as the window hosts it (a page in the screen area's scroll view, as tall as it asks): with
// plans loaded its rows show inside the window and take real clicks; thousands of plans scroll inside the
// table, which builds only the rows in view and one more; narrow pages keep every row action reachable.
#include "client/core/EngineHandle.h"
#include "features/plans/coordinator/PlansCoordinator.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TabWalk.h"
#include "tests/support/view/ViewTesting.h"

#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

// The plans module is imported once for the program, in PlansRenderTest.cpp.

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

const QByteArray host = inScreenArea("Pindrel.Plans", "PlansScreen { engine: host.engine; project: \"default\" }");

std::string plansReply(int count)
{
    json::Json items = json::Json::array();
    for (int i = 0; i < count; ++i) {
        SavedPlan p;
        p.id = std::string("p").append(std::to_string(i + 1));
        p.name = std::string("Plan ").append(std::to_string(i + 1));
        p.sourceConnectionID = "c1";
        p.sourceDatabase = "shop";
        p.targetConnectionID = "c2";
        p.targetDatabase = "warehouse";
        p.updatedAt = Timestamp(std::chrono::sys_days{std::chrono::year{2026} / 12 / 1});
        items.push_back(p.toJson());
    }
    return json::Json{{"plans", items}}.dump();
}

bool isRow(QQuickItem* item) { return item->property("planID").isValid() && item->inherits("pindrel::RowChrome"); }

class PlansListLayout : public ::testing::Test {
protected:
    QQuickItem* open(int plans, QSize page)
    {
        fake.route("GET /v1/plans", 200, plansReply(plans));
        root = fixture.load(host, page + QSize(48, 48), {{"engine", QVariant::fromValue(&handle)}});
        if (!root)
            return nullptr;
        fixture.window().show();
        coordinator = root->findChild<PlansCoordinator*>();
        if (!coordinator || !waitUntil([&] { return coordinator->rows()->count() == plans; }))
            return nullptr;
        pump();
        return root;
    }
    void pump()
    {
        // Queued work, then one drawn frame: drawing lays out every item now, however late the window's own
        // frame would come on a busy machine.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        fixture.grab();
    }
    /// The drawn rows in list order.
    QList<QQuickItem*> rows()
    {
        QList<QQuickItem*> out;
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (isRow(item) && item->isVisible())
                out << item;
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
        return out;
    }
    /// The table's list of rows.
    QQuickItem* list()
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->inherits("QQuickListView"))
                return item;
        return nullptr;
    }
    static QRectF inScene(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    /// Whether all of `item` shows: inside the window and inside every ancestor that clips.
    bool shown(QQuickItem* item)
    {
        const QRectF rect = inScene(item);
        if (!QRectF(QPointF(0, 0), QSizeF(fixture.window().size())).contains(rect))
            return false;
        for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
            if (up->clip() && !inScene(up).adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect))
                return false;
        return true;
    }
    /// The row's controls a user acts on (its icon buttons).
    static QList<QQuickItem*> actions(QQuickItem* row)
    {
        QList<QQuickItem*> out;
        for (QQuickItem* item : descendants(row))
            if (item->isVisible() && item->property("systemImage").isValid() && item->property("help").isValid())
                out << item;
        return out;
    }

    WarningRecorder warnings;
    RouteEngine fake;
    EngineHandle handle{fake.client()};
    QmlFixture fixture;
    QQuickItem* root = nullptr;
    PlansCoordinator* coordinator = nullptr;
};

TEST_F(PlansListLayout, TheFirstPlanShowsInsideTheWindowAndAClickOnItOpensIt)
{
    ASSERT_TRUE(open(4, QSize(1184, 800)));
    const QList<QQuickItem*> drawn = rows();
    ASSERT_EQ(drawn.size(), 4) << "every plan fits and is drawn";
    QQuickItem* first = drawn.front();
    EXPECT_EQ(first->property("planID").toString(), "p1");
    EXPECT_TRUE(shown(first)) << "the first row lies inside the window and the table";
    for (QQuickItem* action : actions(first))
        EXPECT_TRUE(shown(action)) << action->property("help").toString().toStdString();
    fixture.saveInBothLooks(QStringLiteral("plans-list-1184"));

    const QPointF nameCell = first->mapToScene(QPointF(40, first->height() / 2));
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, nameCell.toPoint());
    EXPECT_EQ(coordinator->routeName(), "editor") << "a click on the row opens its plan";
    EXPECT_EQ(coordinator->mapping() != nullptr, true);
}

TEST_F(PlansListLayout, ACheckButtonOfTheFirstRowTakesAClick)
{
    ASSERT_TRUE(open(4, QSize(1184, 800)));
    fake.route("POST /v1/plans/p1/reconcile", 200, "{}", 200ms);
    QQuickItem* check = nullptr;
    for (QQuickItem* action : actions(rows().front()))
        if (action->property("systemImage").toString() == "arrow.triangle.2.circlepath")
            check = action;
    ASSERT_TRUE(check);
    const QRectF at = inScene(check);
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, at.center().toPoint());
    EXPECT_TRUE(coordinator->checking().contains("p1"));
    EXPECT_TRUE(coordinator->rows()->row(0)["checking"].toBool());
    ASSERT_TRUE(waitUntil([&] { return coordinator->checking().isEmpty(); }));
}

TEST_F(PlansListLayout, FiveThousandPlansScrollInsideTheTable)
{
    ASSERT_TRUE(open(5000, QSize(1184, 800)));
    QList<QQuickItem*> drawn = rows();
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_LT(drawn.size(), 100) << "only the rows on screen exist";
    EXPECT_TRUE(shown(drawn.front()));
    QQuickItem* view = nullptr;
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (item->inherits("QQuickListView"))
            view = item;
    ASSERT_TRUE(view);
    EXPECT_LE(inScene(view).bottom(), fixture.window().height()) << "the table ends inside the window";
    QMetaObject::invokeMethod(view, "positionViewAtEnd");
    pump();
    drawn = rows();
    ASSERT_FALSE(drawn.isEmpty());
    QQuickItem* last = nullptr;
    for (QQuickItem* row : drawn)
        if (row->property("planID").toString() == "p5000")
            last = row;
    ASSERT_TRUE(last) << "the last plan is reached by scrolling";
    EXPECT_TRUE(shown(last));
    fixture.saveInBothLooks(QStringLiteral("plans-list-5000-end"));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// The table takes what the window leaves below it, however the parts above the page come and go: a banner
// over the screen area moves the whole page down.
TEST_F(PlansListLayout, TheTableEndsWhereItDidWhenABannerComesAboveThePage)
{
    ASSERT_TRUE(open(40, QSize(1184, 800)));
    QQuickItem* view = list();
    ASSERT_TRUE(view);
    const qreal bottom = inScene(view).bottom();
    EXPECT_LE(bottom, fixture.window().height() - 24) << "the table ends at the screen's margin";
    for (const int banner : {96, 0}) {
        root->setY(banner);
        root->setHeight(fixture.window().height() - banner);
        pump();
        EXPECT_EQ(inScene(view).bottom(), bottom) << "under a banner " << banner << " high";
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(PlansListLayout, TabWalksEveryRowsActionsDownTheListAndBack)
{
    ASSERT_TRUE(open(40, QSize(1184, 800)));
    QQuickItem* view = list();
    ASSERT_TRUE(view);
    ASSERT_LT(view->height(), 20 * rows().front()->height()) << "the rows must not all fit";
    const QString fault = walkListWithTab(fixture.window(), view);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(PlansListLayout, AtTheNarrowestPageEveryRowActionIsReachable)
{
    ASSERT_TRUE(open(3, QSize(844, 600)));
    QQuickItem* wide = nullptr;
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (item->inherits("QQuickFlickable") && !item->inherits("QQuickListView") && item->property("contentWidth").toReal() > 0
            && item->clip() && item->width() < 900 && item->width() > 700)
            wide = item;
    QQuickItem* first = rows().front();
    for (QQuickItem* action : actions(first)) {
        if (!shown(action) && wide) {
            // Beyond the page's edge the table scrolls sideways to it.
            wide->setProperty("contentX", wide->property("contentWidth").toReal() - wide->width());
            pump();
        }
        EXPECT_TRUE(shown(action)) << action->property("help").toString().toStdString();
    }
    fixture.saveInBothLooks(QStringLiteral("plans-list-844"));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
