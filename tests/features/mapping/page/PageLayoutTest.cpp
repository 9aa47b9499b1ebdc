// The mapping editor page at the sizes the window hands it (1100 x 720, 1440 x 940 and 1920 x 1080 windows)
// and after resizes between them, with a MySQL to PostgreSQL plan and a table chosen: every control and
// every grid column title is inside the page or inside a scrolling area that can bring it into view, no
// two controls overlap, the page scrolls by wheel and scroll bar, Tab brings the focused control into
// view; renders scrolled to both grids.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TabWalk.h"
#include "tests/support/view/ViewTesting.h"

#include "tests/features/mapping/page/PageSupport.h"

#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

// The endpoints module is imported once for the program, in PageRenderTest.cpp.

namespace pindrel::test {
namespace {

// Loaded as the plans screen loads it: a Loader filling the area the root view hands the screen.
const QByteArray hostView = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Mapping

Item {
    id: root
    property var mapping
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    Loader {
        objectName: "host"
        anchors.fill: parent
        sourceComponent: MappingEditorPage { mapping: root.mapping }
    }
}
)";

// Laid out at its full height inside a scrolling screen area, as a host that sizes the screen to its page does.
const QByteArray scrollingHostView = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Mapping

Item {
    id: root
    property var mapping
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    Flickable {
        objectName: "screenArea"
        anchors.fill: parent
        contentWidth: width
        contentHeight: screen.implicitHeight
        Item {
            id: screen
            width: parent.width
            implicitHeight: host.implicitHeight
            Loader {
                id: host
                objectName: "host"
                width: parent.width
                sourceComponent: MappingEditorPage { mapping: root.mapping }
            }
        }
    }
}
)";

// The page's share of each window named above: 256 less in width and 80 less in height. A window
// of 1100 x 720 leaves 844 x 640, and one of 1920 x 1080 leaves 1664 x 1000.
const QSize small{844, 640};
const QSize medium{1184, 860};
const QSize large{1664, 1000};

// Names an item in failure messages by its class and its text, falling back to the object name for
// items that show no text.
std::string describe(QQuickItem* item)
{
    QString name = item->property("text").toString();
    if (name.isEmpty())
        name = item->objectName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(item->metaObject()->className()), name).toStdString();
}

// Matches by class name, so the private Qt Quick headers are not needed and derived types count as
// well. Text inputs are listed besides the controls that may hold them, which is why checkLayout
// leaves out pairs where one contains the other.
bool isInputItem(QQuickItem* item)
{
    return item->inherits("QQuickAbstractButton") || item->inherits("pindrel::GlyphButton") || item->inherits("QQuickComboBox") || item->inherits("QQuickTextInput")
           || item->inherits("QQuickTextEdit");
}

// A title is a non-empty text whose grandparent is a DataTableHeader. The name is matched by its
// start because QML adds a generated suffix to the class names of its own types. If the header
// nests its texts differently, nothing matches here and the title count in checkLayout fails.
bool isColumnTitle(QQuickItem* item)
{
    QQuickItem* row = item->parentItem();
    return item->inherits("QQuickText") && row && row->parentItem()
           && QString::fromLatin1(row->parentItem()->metaObject()->className()).startsWith("DataTableHeader")
           && !item->property("text").toString().isEmpty();
}

/// Shown: visible, with a size, and not faded out by an ancestor.
bool isShownOnPage(QQuickItem* item)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    // An item's visible flag already takes hidden ancestors into account, but its opacity is its
    // own value, so the parents have to be walked to find one that is faded out.
    for (QQuickItem* p = item; p; p = p->parentItem())
        if (p->opacity() <= 0)
            return false;
    return true;
}

// Lays the page out in a real window. A test calls build first, since root is null until then, and
// may then resize or scroll; each of these ends in a settled grab, so that checkLayout measures a
// finished layout.
class PageLayout : public PageFixture {
protected:
    void SetUp() override { ASSERT_TRUE(waitUntil([&] { return model->connections().size() == 2; })); }

    void build(QSize size, const QByteArray& view = hostView)
    {
        root = fixture.load(view, size, {{"mapping", QVariant::fromValue<QObject*>(model.get())}});
        ASSERT_NE(root, nullptr);
        // The window is shown while the page is still choosing its ends, and the schemas are read
        // afterwards. The page thus grows into its ready state on screen instead of being created
        // in it.
        fixture.window().show();
        readyWithTwoEngines();
        fixture.settledGrab();
    }
    void resize(QSize size)
    {
        fixture.window().resize(size);
        // The root item is given the new size together with the window, so the page's area changes
        // as well and not just the window around it.
        root->setSize(size);
        fixture.settledGrab();
    }
    // Brings the model to a ready mapping with an error on the first pair and two type findings,
    // one with a remedy and one without, so the page holds its notes as well as its grids.
    // Selecting orders then gives the column grid a table to show.
    void readyWithTwoEngines()
    {
        fake.setProposal(proposedMapping());
        fake.script("POST /v1/mappings/preview", [](const ReceivedRequest&) {
            // The warning is placed before the summary is counted from the same mapping, so the
            // figures in the reply agree with its pairs.
            Mapping m = proposedMapping();
            m.pairs[0].warnings = {warning(WarningSeverity::error, "orders")};
            PreviewEnvelope e{m, MappingSummary::counting(m),
                              std::vector<TypeFinding>{
                                  TypeFinding{"carried", "INT and BIGINT carry over as integer and bigint.", std::nullopt},
                                  TypeFinding{"lossy", "DATETIME(6) loses its microseconds in a timestamp(3) column.",
                                              "Widen the target column to timestamp(6), or cast the value."}}};
            return ScriptedReply{FakeEngine::reply(200, e.toJson().dump())};
        });
        discovered();
        model->setSelectedTable("orders");
    }
    // Returns the item that the Loader created, not the Loader, so coordinates and searches start
    // at the editor page itself. Both host views name their Loader "host" for this lookup.
    QQuickItem* page() { return root->findChild<QQuickItem*>("host")->property("item").value<QQuickItem*>(); }
    // Searches the page's own descendants and returns the first match, or null when there is none;
    // callers that cannot do without the item assert on it.
    QQuickItem* named(const QString& name)
    {
        for (QQuickItem* item : descendants(page()))
            if (item->objectName() == name)
                return item;
        return nullptr;
    }
    QQuickItem* scroller() { return named("pageScroller"); }

    /// Where `item` can be brought on screen, in `page`'s coordinates: its rectangle, checked against every
    /// clipping ancestor (a scrolling one holds whatever lies within its content) and the page.
    void expectReachable(QQuickItem* item)
    {
        QQuickItem* top = page();
        // The pair of inner and rect is what still has to fit into the next container. It starts
        // as the whole item and becomes the container's own frame each time one is passed.
        QQuickItem* inner = item;
        QRectF rect(0, 0, item->width(), item->height());
        for (QQuickItem* p = item->parentItem(); p && p != top; p = p->parentItem()) {
            QQuickItem* flick = p->parentItem();
            // A Flickable's children live in its content item, so the area is recognised when the
            // walk stands on that content item, one step below the Flickable.
            if (flick && flick->inherits("QQuickFlickable") && p == flick->property("contentItem").value<QQuickItem*>()) {
                const QRectF mapped = inner->mapRectToItem(p, rect);
                // A content size left at -1 is the area's own.
                const qreal w = flick->property("contentWidth").toReal();
                const qreal h = flick->property("contentHeight").toReal();
                const QRectF content(flick->property("originX").toReal(), flick->property("originY").toReal(),
                                     w > 0 ? w : flick->width(), h > 0 ? h : flick->height());
                // The item is compared with the whole content, not with the part in view. A button
                // at y 900 passes in content 1400 high even if the area shows 640 of it. Half a
                // pixel is allowed for rounding.
                EXPECT_TRUE(content.adjusted(-0.5, -0.5, 0.5, 0.5).contains(mapped))
                    << describe(item) << " lies outside what its scrolling area can show: " << mapped.x() << ","
                    << mapped.y() << " " << mapped.width() << "x" << mapped.height() << " in " << content.x() << ","
                    << content.y() << " " << content.width() << "x" << content.height();
                // Scrolling can bring the item into the area's frame, so from here on the frame
                // has to be reachable in its place. Moving p to the Flickable makes the loop go on
                // from its parent and keeps its own clip from being tested as a fixed one.
                inner = flick;
                rect = QRectF(0, 0, flick->width(), flick->height());
                p = flick;
            } else if (p->clip()) {
                // A clipping ancestor that does not scroll hides for good whatever lies outside
                // it, so here the rectangle must fit into the ancestor's own bounds.
                const QRectF mapped = inner->mapRectToItem(p, rect);
                EXPECT_TRUE(QRectF(0, 0, p->width(), p->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(mapped))
                    << describe(item) << " is cut by a clipping " << describe(p);
                inner = p;
                rect = QRectF(0, 0, p->width(), p->height());
            }
        }
        // The walk stops below the page, so the outermost frame, or the item itself if it met no
        // container, is checked against the page last.
        const QRectF onPage = inner->mapRectToItem(top, rect);
        EXPECT_TRUE(QRectF(0, 0, top->width(), top->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(onPage))
            << describe(item) << " lies outside the page at " << onPage.x() << "," << onPage.y() << " "
            << onPage.width() << "x" << onPage.height();
    }
    /// The part of `item` a user sees, in scene coordinates.
    QRectF visiblePart(QQuickItem* item)
    {
        QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Cuts the rectangle down by each clipping ancestor. A control scrolled out of its area
        // ends up with an empty rectangle and so cannot count as overlapping one that is drawn in
        // that place.
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
            if (p->clip())
                rect &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
        return rect;
    }
    /// Every control and column title reachable, and no two controls over each other; `where` names the step.
    void checkLayout(const std::string& where)
    {
        SCOPED_TRACE(where);
        std::vector<QQuickItem*> controls;
        int titles = 0;
        for (QQuickItem* item : descendants(page())) {
            if (!isShownOnPage(item))
                continue;
            if (isInputItem(item)) {
                controls.push_back(item);
                expectReachable(item);
            } else if (isColumnTitle(item)) {
                ++titles;
                expectReachable(item);
            }
        }
        // The fixed count also keeps the loop honest: if the page were empty or the titles were no
        // longer recognised, the reachability checks would pass for lack of items, and this line
        // would fail.
        EXPECT_EQ(titles, 7 + 6) << "every titled column of both grids";
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                QQuickItem* a = controls[i];
                QQuickItem* b = controls[j];
                // A control inside another, such as the text input of an editable combo box,
                // covers part of it by design and is no overlap.
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRectF both = visiblePart(a) & visiblePart(b);
                // Both sides of the shared area must exceed half a pixel, so neighbours that touch
                // or meet through rounding pass: a strip of 0.3 x 20 is accepted, a patch of 1 x 1
                // is not.
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                    << describe(a) << " and " << describe(b) << " overlap";
            }
        // The page follows its size: its header spans it.
        QQuickItem* header = named("pageHeader");
        ASSERT_TRUE(header);
        const QRectF span = header->mapRectToItem(page(), QRectF(0, 0, header->width(), header->height()));
        // The header may end up to 32 short of the page's right edge. On a page 844 wide its right
        // side must lie between 812 and 844.5, which a width kept from an earlier size would miss.
        EXPECT_GE(span.right(), page()->width() - 32) << "the page keeps an older, narrower width";
        EXPECT_LE(span.right(), page()->width() + 0.5) << "the page keeps an older, wider width";
    }
    void scrollTo(const QString& name)
    {
        QQuickItem* target = named(name);
        ASSERT_TRUE(target);
        QQuickItem* flick = scroller();
        // Mapping to the content item gives a position that does not depend on how far the page is
        // scrolled at the moment.
        const qreal y = target->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        // Setting contentY directly is not held within bounds by the Flickable, so the limit is
        // worked out here. Content 1500 high in an area of 640 can scroll to 860 at most, and to 0
        // if it fits.
        const qreal most = std::max<qreal>(0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::min(y, most));
        fixture.settledGrab();
    }

    /// Tabs from "All Plans" on: each control of the page that takes the focus shows whole in `view`, and
    /// one of them lay below the first view.
    void expectTabRevealsIn(QQuickItem* view)
    {
        ASSERT_TRUE(view);
        // The fold is the view's height: whatever starts further down in the content was out of
        // sight before any scrolling.
        const qreal fold = view->height();
        bool belowTheFold = false;
        named("allPlans")->forceActiveFocus(Qt::TabFocusReason);
        // Forty steps are a bound, not an expected number of controls. Steps that leave the focus
        // outside the page, or nowhere, are passed over.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(&fixture.window(), Qt::Key_Tab);
            fixture.settledGrab();
            QQuickItem* focused = fixture.window().activeFocusItem();
            if (!focused || !page()->isAncestorOf(focused))
                continue;
            const QRectF inView = focused->mapRectToItem(view, QRectF(0, 0, focused->width(), focused->height()));
            // This uses content coordinates, which scrolling does not change. A control at 700 in
            // a view 640 high counts as below the fold even though Tab has by now brought it into
            // view, where the next two lines check it.
            if (focused->mapToItem(view->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y() > fold)
                belowTheFold = true;
            EXPECT_GE(inView.top(), -0.5) << describe(focused) << " is above the view";
            EXPECT_LE(inView.bottom(), view->height() + 0.5) << describe(focused) << " is below the view";
        }
        // Without this the test would also pass if the focus stayed among controls that needed no
        // scrolling.
        EXPECT_TRUE(belowTheFold) << "Tab reached no control below the first view";
    }

    // Declared before the fixture, so it is constructed first and destroyed last and is there for
    // the whole life of the view whose warnings it collects.
    WarningRecorder recorder;
    QmlFixture fixture;
    QQuickItem* root = nullptr;
};

TEST_F(PageLayout, EveryControlIsReachableAndNoneOverlapsAtEachSizeAndAfterResizes)
{
    build(small);
    checkLayout("built at 844 x 640");
    // The order takes the page through growing, shrinking twice and growing again, so a size
    // remembered from either direction shows up. The comma makes each resize finish before its
    // check.
    for (QSize size : {large, medium, small, medium})
        resize(size), checkLayout(QStringLiteral("resized to %1 x %2").arg(size.width()).arg(size.height()).toStdString());
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(PageLayout, BuiltWideThenNarrowed)
{
    // Starting at the largest size catches a width fixed when the page is built: after narrowing,
    // the header would reach past the page's right edge.
    build(large);
    checkLayout("built at 1664 x 1000");
    resize(medium);
    checkLayout("narrowed to 1184 x 860");
    resize(small);
    checkLayout("narrowed to 844 x 640");
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(PageLayout, TheWheelAndTheScrollBarMoveThePage)
{
    build(medium);
    QQuickItem* flick = scroller();
    ASSERT_TRUE(flick);
    // The rest of the test rests on this: a page that fits its area could not scroll, and the
    // waits below would run out for the wrong reason.
    ASSERT_GT(flick->property("contentHeight").toReal(), flick->height()) << "the page is taller than its area";
    EXPECT_EQ(flick->property("contentY").toReal(), 0);

    // The point lies in the middle of the page, 12 below its top edge, to try the wheel away from
    // the grids, which have their own turn in the loop.
    const QPointF over = page()->mapToScene(QPointF(page()->width() / 2, 12));
    // One notch of a wheel is 120 in Qt's units and a negative value turns it towards the user, so
    // this is three notches down.
    QWheelEvent wheel(over, over, QPoint(), QPoint(0, -120 * 3), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    ulong stamp = 1000;
    // The events carry times set by the test. The first is at 1000 milliseconds and each grid's
    // turn adds 1000, giving 2000 and 3000, so the turns lie well apart.
    wheel.setTimestamp(stamp);
    QGuiApplication::sendEvent(&fixture.window(), &wheel);
    EXPECT_TRUE(waitUntil([&] { return flick->property("contentY").toReal() > 0; })) << "the wheel does not scroll the page";
    // The page may still be gliding after the wheel. It has to be at rest before the next position
    // is read, or its own motion would pass for the effect of the next turn.
    ASSERT_TRUE(waitUntil([&] { return !flick->property("moving").toBool(); }));

    // Over a grid whose rows all show, the wheel still moves the page.
    for (const char* grid : {"tableGrid", "columnGrid"}) {
        scrollTo(grid);
        const qreal before = flick->property("contentY").toReal();
        QQuickItem* rows = nullptr;
        for (QQuickItem* item : descendants(named(grid)))
            if (item->inherits("QQuickListView"))
                rows = item;
        ASSERT_TRUE(rows);
        // A page already at its lower end cannot move further down, so there the wheel is turned
        // up instead. Either way, the check is that contentY leaves its earlier value.
        const bool atTheEnd = before >= flick->property("contentHeight").toReal() - flick->height() - 1;
        // The point stays 20 above the bottom of the list or of its first 120 pixels, whichever is
        // nearer. A list 300 high is hit at 100, one of 60 at 40, and so the pointer is over rows
        // near the grid's top, which has just been scrolled to.
        const QPointF inside = rows->mapToScene(QPointF(rows->width() / 2, std::min(rows->height(), 120.0) - 20));
        QWheelEvent turn(inside, inside, QPoint(), QPoint(0, atTheEnd ? 120 * 3 : -120 * 3), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // Flickable reads the wheel's speed from the events' own times.
        turn.setTimestamp(stamp += 1000);
        QGuiApplication::sendEvent(&fixture.window(), &turn);
        EXPECT_TRUE(waitUntil([&] { return flick->property("contentY").toReal() != before; }))
            << "the wheel over the " << grid << " does not scroll the page";
        ASSERT_TRUE(waitUntil([&] { return !flick->property("moving").toBool(); }));
    }

    flick->setProperty("contentY", 0);
    QQuickItem* bar = named("pageScrollBar");
    ASSERT_TRUE(bar && isShownOnPage(bar));
    // With the page back at its top the handle is at the upper end of the bar, so a press 4 above
    // the lower end lands on the track and must move the page towards it.
    const QPoint low = bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 4)).toPoint();
    QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, low);
    QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, low);
    EXPECT_TRUE(waitUntil([&] { return flick->property("contentY").toReal() > 0; })) << "the scroll bar does not scroll the page";
}

TEST_F(PageLayout, TabBringsTheFocusedControlIntoView)
{
    build(small);
    expectTabRevealsIn(scroller());
}

TEST_F(PageLayout, AHostThatScrollsThePageAtItsFullHeightScrollsToTheFocusedControl)
{
    build(small, scrollingHostView);
    // In this host the page gets the height it asks for, so its own scroller has nothing left to
    // move and the outer area must do the scrolling.
    EXPECT_NEAR(page()->height(), scroller()->property("contentHeight").toReal(), 0.5) << "the page's own height";
    EXPECT_GT(page()->height(), small.height());
    EXPECT_FALSE(scroller()->property("interactive").toBool()) << "the page has nothing to scroll itself";
    checkLayout("at full height in a scrolling area");
    // The view passed is the host's area, not the page's scroller, so the focused control must be
    // brought into view by a Flickable that the page does not own.
    expectTabRevealsIn(root->findChild<QQuickItem*>("screenArea"));
}

TEST_F(PageLayout, ScrolledToBothGrids)
{
    build(small);
    for (QSize size : {small, medium, large}) {
        // The same page is resized from picture to picture, so the images show a layout that has
        // been through resizes and not three fresh ones.
        resize(size);
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        scrollTo("pageHeader");
        fixture.saveInBothLooks(QStringLiteral("layout-top-") + at);
        scrollTo("tableGrid");
        fixture.saveInBothLooks(QStringLiteral("layout-tables-") + at);
        scrollTo("columnGrid");
        fixture.saveInBothLooks(QStringLiteral("layout-columns-") + at);
    }
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

// A plan of 30 tables of 30 columns, every one paired: both grids hold more rows than they show, and Tab walks
// each one's row controls down to its last row and Shift+Tab back.
TEST_F(PageLayout, TabWalksEachGridsRowControlsDownALongListAndBack)
{
    std::vector<DiscoveredTable> tables;
    Mapping wide;
    for (int t = 0; t < 30; ++t) {
        // Counting from 10 keeps the names at two digits, table_10 to table_39, so their order as
        // text equals their order as numbers.
        const std::string name = std::string("table_").append(std::to_string(10 + t));
        std::vector<DiscoveredColumn> columns;
        std::vector<ColumnPair> pairs;
        for (int c = 0; c < 30; ++c) {
            const std::string field = std::string("column_").append(std::to_string(10 + c));
            columns.push_back(column(field, "int", c == 0));
            pairs.push_back(columnPair(field, field, true, c == 0));
        }
        tables.push_back(table(name, columns, 100));
        wide.pairs.push_back(tablePair(name, name, true, pairs));
    }
    // Both ends get the same tables, and the proposal pairs each name with itself, which leaves no
    // table or column unpaired and gives each grid exactly 30 rows.
    fake.setSchema("c-src", "shop", database("shop", tables));
    fake.setSchema("c-tgt", "warehouse", database("warehouse", tables));
    fake.setProposal(wide);
    root = fixture.load(hostView, medium, {{"mapping", QVariant::fromValue<QObject*>(model.get())}});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    discovered();
    // The column grid shows the selected table's pairs, so a table must be chosen before its 30
    // rows can be counted and walked.
    model->setSelectedTable("table_10");
    fixture.settledGrab();
    for (const char* grid : {"TablePairGrid", "ColumnPairGrid"}) {
        QQuickItem* list = nullptr;
        // The grids are found by the start of their class names, as QML adds a generated suffix,
        // and the list view inside each one is what gets walked.
        for (QQuickItem* item : descendants(page()))
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(grid)))
                for (QQuickItem* inside : descendants(item))
                    if (inside->inherits("QQuickListView"))
                        list = inside;
        ASSERT_TRUE(list) << grid;
        ASSERT_EQ(list->property("count").toInt(), 30) << grid;
        ASSERT_LT(list->height(), list->property("contentHeight").toReal()) << grid << ": the rows must not all show";
        // The walk reports trouble as text and returns an empty string when it found none, so the
        // message can name the grid it happened in.
        const QString fault = walkListWithTab(fixture.window(), list);
        EXPECT_TRUE(fault.isEmpty()) << grid << ": " << fault.toStdString();
    }
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
