// What a pointer and the keyboard reach in a real window: a click on a disabled control stops there, Return
// presses a focused button and a sheet's default button, a sheet opens with the keyboard in its first field
// (or on its first choice), keeps what the keyboard reaches and a field it shows in view, and tool tips show
// engine text as written.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/WaitUntil.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Puts the shared imports before the body. They take four lines, so a line number in a QML error
// is four higher than the line within the body.
QByteArray inputView(const QByteArray& body)
{
    return "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Pindrel.Design\n" + body;
}

// Searches the object tree below the root and returns null when nothing has the name. The sheet
// tests use SheetKeyboard::find instead, which walks the items shown in the window.
QQuickItem* named(QQuickItem* root, const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); }

// Scene coordinates are those of the window's content, which is what the simulated mouse events
// expect.
QPoint centreOf(const QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

// The click goes to the window and not to an item, so Qt Quick's own delivery decides who receives
// it. That delivery is what these tests are about.
void clickAt(QQuickWindow& window, QPoint at) { QTest::mouseClick(&window, Qt::LeftButton, {}, at); }

} // namespace

TEST(DisabledControls, AClickOnADisabledControlReachesNothingBeneathIt)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(inputView(R"(
Item {
    property int rowClicks: 0
    property int areaClicks: 0
    property int runs: 0
    property bool sweeping: true
    DataTableRow {
        objectName: "row"
        width: 400
        onActivated: parent.rowClicks++
        SecondaryButton { objectName: "run"; text: "Run Now"; enabled: !sweeping; onClicked: runs++
                          anchors.verticalCenter: parent.verticalCenter }
        IconButton { objectName: "edit"; systemImage: "pencil"; help: "Edit"; enabled: !sweeping
                     anchors.verticalCenter: parent.verticalCenter }
    }
    MouseArea {
        y: 80; width: 400; height: 60
        onClicked: parent.areaClicks++
        PrimaryButton { objectName: "start"; x: 20; y: 10; text: "Start"; enabled: !sweeping }
        Item { x: 200; width: 200; height: 60; enabled: false }
    }
}
)"),
                                    {420, 160});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QQuickWindow& window = fixture.window();
    // The expected counts are those after a single click. Points are in window coordinates: (300,
    // 110) is the centre of the plain item, which spans 200 to 400 across and 80 to 140 down, and
    // (390, 10) lies near the right end of the 400 wide row.
    struct Case {
        const char* where;
        QPoint at;
        int rowClicks;
        int areaClicks;
    };
    // A disabled item that takes no clicks itself (a plain item) is no control: the click passes.
    const Case cases[] = {
        {"a disabled button in a row", centreOf(named(root, "run")), 0, 0},
        {"a disabled icon button in a row", centreOf(named(root, "edit")), 0, 0},
        {"a disabled button over a mouse area", centreOf(named(root, "start")), 0, 0},
        {"the free end of the row", QPoint(390, 10), 1, 0},
        {"a disabled plain item over the mouse area", QPoint(300, 110), 0, 1},
    };
    for (const Case& c : cases) {
        clickAt(window, c.at);
        EXPECT_EQ(root->property("rowClicks").toInt(), c.rowClicks) << c.where;
        EXPECT_EQ(root->property("areaClicks").toInt(), c.areaClicks) << c.where;
        // Back to zero, so that the numbers in a row of the table do not depend on the rows before
        // it.
        root->setProperty("rowClicks", 0);
        root->setProperty("areaClicks", 0);
    }
    // Enabled again, the button takes its own click and the row still hears none.
    root->setProperty("sweeping", false);
    clickAt(window, centreOf(named(root, "run")));
    // Checked together with the row's count: the click has to arrive at the button and also stop
    // there.
    EXPECT_EQ(root->property("runs").toInt(), 1);
    EXPECT_EQ(root->property("rowClicks").toInt(), 0);
}

TEST(DisabledControls, AModalSheetOverADisabledControlStillTakesItsClicks)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(inputView(R"(
Item {
    property int clicks: 0
    property alias sheet: sheet
    PrimaryButton { objectName: "start"; x: 20; y: 20; text: "Start"; enabled: false }
    Popup {
        id: sheet
        x: 0; y: 0; width: 300; height: 100
        modal: true
        closePolicy: Popup.NoAutoClose
        MouseArea { anchors.fill: parent; onClicked: clicks++ }
    }
}
)"),
                                    {320, 120});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QMetaObject::invokeMethod(root->property("sheet").value<QObject*>(), "open");
    // "opened" turns true only when the popup has finished opening; a click sent earlier could
    // arrive while the sheet is still on its way in.
    ASSERT_TRUE(waitUntil([&] { return root->property("sheet").value<QObject*>()->property("opened").toBool(); }));
    // Aimed at the disabled button's centre, which the sheet covers. Whatever stops clicks on a
    // disabled control must not stop this one, as the sheet lies above the button.
    clickAt(fixture.window(), centreOf(named(root, "start")));
    EXPECT_EQ(root->property("clicks").toInt(), 1);
}

namespace {

// A sheet as the screens make one: a modal popup whose content a Loader makes as it opens.
const QByteArray sheetView = inputView(R"(
Item {
    id: root
    property int cancels: 0
    property int saves: 0
    property bool canSave: true
    property bool withDefault: true
    property string content: "form"
    /// The choices have come (as from the engine).
    property bool ready: true
    /// A choice made that shows the typed confirmation.
    property bool removing: false
    property alias sheet: sheet
    Popup {
        id: sheet
        width: 400; height: 260
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        contentItem: Loader {
            active: sheet.visible
            sourceComponent: ({ form: form, editor: editor, buttons: buttonsOnly, choices: choices, tall: tall })[root.content]
        }
    }
    Component {
        id: form
        ColumnLayout {
            SecondaryButton { objectName: "header"; text: "Close" }
            PindrelTextField { objectName: "name"; Layout.fillWidth: true; prompt: "Name" }
            TextArea { objectName: "notes"; Layout.fillWidth: true }
            RowLayout {
                SecondaryButton { objectName: "cancel"; text: "Cancel"; onClicked: root.cancels++ }
                PrimaryButton { objectName: "save"; text: "Save"; isDefault: root.withDefault
                                enabled: root.canSave; onClicked: root.saves++ }
            }
        }
    }
    Component {
        id: editor
        ColumnLayout {
            PlainText { text: "Column expression" }
            TextArea { objectName: "expression"; Layout.fillWidth: true }
        }
    }
    Component {
        id: buttonsOnly
        RowLayout {
            SecondaryButton { objectName: "cancel"; text: "Cancel"; onClicked: root.cancels++ }
            PrimaryButton { text: "Delete"; onClicked: root.saves++ }
        }
    }
    Component {
        id: choices
        ColumnLayout {
            SecondaryButton { objectName: "cancel"; text: "Cancel"; onClicked: root.cancels++ }
            Callout { Layout.fillWidth: true; text: "Something went wrong."; role: StatusRole.Danger }
            SelectableCard { objectName: "first"; visible: root.ready; Layout.fillWidth: true; title: "Nightly" }
            SelectableCard { objectName: "second"; visible: root.ready; Layout.fillWidth: true; title: "Weekly" }
            PrimaryButton { text: "Continue"; onClicked: root.saves++ }
        }
    }
    // Taller than the sheet: its cards scroll, the footer stays.
    Component {
        id: tall
        ColumnLayout {
            SecondaryButton { objectName: "cancel"; text: "Cancel" }
            ScrollView {
                id: area
                objectName: "area"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                clip: true
                ColumnLayout {
                    width: area.availableWidth
                    Repeater {
                        model: 6
                        SelectableCard { required property int index; objectName: "card" + index; Layout.fillWidth: true; title: "Option " + index }
                    }
                    ColumnLayout {
                        visible: root.removing
                        PlainText { text: "Type orders to confirm" }
                        PindrelTextField { objectName: "confirmation"; Layout.fillWidth: true; prompt: "orders" }
                    }
                    SelectableCard { objectName: "last"; Layout.fillWidth: true; title: "Last option" }
                }
            }
            PrimaryButton { text: "Reconcile" }
        }
    }
}
)");

// Loads the sheet view, shows it in an active window and offers the steps the tests share.
// GoogleTest makes a new fixture for each test, so the counters start at 0 and the content at
// "form". Tests choose another content by setting the root's properties before open().
struct SheetKeyboard : ::testing::Test {
    QmlFixture fixture;
    QQuickItem* root = nullptr;

    void SetUp() override
    {
        root = fixture.load(sheetView, {480, 320});
        ASSERT_NE(root, nullptr);
        fixture.window().show();
        fixture.window().requestActivate();
        // Active focus belongs to the active window, so without this wait focused() and the key
        // presses would depend on how quickly the window system reacts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.window(), pindrel::test::kWaitLimitMs));
    }
    QObject* sheet() { return root->property("sheet").value<QObject*>(); }
    // Waits until the sheet is fully open and then runs the events still pending, so that focus
    // moved in answer to the opening is in place when a test reads it. A failed wait ends this
    // helper, not the test.
    void open()
    {
        QMetaObject::invokeMethod(sheet(), "open");
        ASSERT_TRUE(waitUntil([&] { return sheet()->property("opened").toBool(); }));
        QCoreApplication::processEvents();
    }
    // Waits for the popup to become invisible, since the Loader is active only while it is
    // visible. Closing therefore destroys the content: item pointers taken before are dead, and
    // the next open() builds the content afresh.
    void close()
    {
        QMetaObject::invokeMethod(sheet(), "close");
        ASSERT_TRUE(waitUntil([&] { return !sheet()->property("visible").toBool(); }));
    }
    // Null when no item has active focus, which is why callers test it before using it.
    QQuickItem* focused() { return fixture.window().activeFocusItem(); }
    // Starts at the window's content item because an open popup's content is shown in the window's
    // overlay, outside the root item. Gives the first item of that name, or null while the sheet's
    // content is not loaded.
    QQuickItem* find(const char* name)
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->objectName() == QLatin1String(name))
                return item;
        return nullptr;
    }
    // Sent to the window, so the key takes the same way as a real one: to the focused item first,
    // and on from there if that item does not accept it.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&fixture.window(), k, modifiers); }
};

} // namespace

TEST_F(SheetKeyboard, ASheetOpensWithTheKeyboardInItsFirstField)
{
    open();
    // The first field in tab order, past the header's button; typing lands in it.
    QQuickItem* name = find("name");
    ASSERT_TRUE(name);
    // The text field wraps the item that does the editing, and active focus rests on that inner
    // item.
    EXPECT_EQ(focused(), name->property("input").value<QQuickItem*>());
    // Goes through a std::string because a loop over the bare literal would also send its
    // terminating zero as a key.
    for (const char c : std::string("orders"))
        QTest::keyClick(&fixture.window(), c);
    EXPECT_EQ(name->property("text").toString(), "orders");
    // Closed before the content is switched, so that the next open() is a true opening with its
    // own choice of first field. "name" must not be used after this.
    close();

    // A multi-line field counts as a field.
    root->setProperty("content", "editor");
    open();
    ASSERT_TRUE(find("expression"));
    // Unlike the one-line field, the text area takes the focus itself, so it is compared directly.
    EXPECT_EQ(focused(), find("expression")) << (focused() ? focused()->metaObject()->className() : "none");
    for (const char c : std::string("UPPER(name)"))
        QTest::keyClick(&fixture.window(), c);
    EXPECT_EQ(find("expression")->property("text").toString(), "UPPER(name)");
    close();

    // Without a field the keyboard stays on the sheet, where Return presses nothing.
    root->setProperty("content", "buttons");
    open();
    // No focused item at all is accepted too; what must not happen is that a button has the
    // keyboard.
    EXPECT_FALSE(focused() && focused()->inherits("QQuickAbstractButton"));
    key(Qt::Key_Return);
    // Neither button here is marked as default, so Return has nothing to press, and a sheet that
    // deletes cannot be confirmed by a stray key.
    EXPECT_EQ(root->property("saves").toInt(), 0);
    EXPECT_EQ(root->property("cancels").toInt(), 0);
}

TEST_F(SheetKeyboard, ASheetWithoutAFieldOpensWithTheKeyboardOnItsFirstChoice)
{
    // Past the header's Cancel and the callout's link: the first card.
    root->setProperty("content", "choices");
    open();
    ASSERT_TRUE(find("first"));
    EXPECT_EQ(focused(), find("first")) << (focused() ? focused()->metaObject()->className() : "none");
    // One Tab from the first card reaches the second, which shows that the focus joined the normal
    // tab order.
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), find("second"));
    close();

    // Choices that come after the sheet opened, as read from the engine, take it once they show.
    root->setProperty("ready", false);
    // The cards exist but are invisible while "ready" is false, so the sheet opens with no choice
    // to focus.
    open();
    EXPECT_FALSE(focused() && focused()->inherits("QQuickAbstractButton"));
    root->setProperty("ready", true);
    // A wait and not a direct check, since the focus may move some time after the cards turn
    // visible.
    EXPECT_TRUE(waitUntil([&] { return focused() == find("first"); }))
        << (focused() ? focused()->metaObject()->className() : "none");
}

namespace {

/// Whether `item` lies wholly in the view of the area that scrolls it.
bool inView(QQuickItem* item, QQuickItem* area)
{
    // Both rectangles are mapped to the scene, because the item's own coordinates move with the
    // scrolled content and the area's do not.
    const QRectF view = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    // The view is grown by one unit on every side to forgive rounding: an edge half a unit outside
    // still counts as in view, one two units outside does not.
    return view.adjusted(-1, -1, 1, 1).contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
}

} // namespace

TEST_F(SheetKeyboard, AFieldShownInPlaceOrReachedByTheKeyboardIsScrolledIntoView)
{
    root->setProperty("content", "tall");
    open();
    // The named item is the ScrollView; its content item is the flickable that has contentY and
    // contentHeight and clips what is seen.
    QQuickItem* area = find("area")->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(area);
    QQuickItem* confirmation = find("confirmation");
    ASSERT_TRUE(confirmation);
    // A precondition: if everything fitted, the checks below would pass without any scrolling.
    ASSERT_GT(area->property("contentHeight").toReal(), area->height() + 100) << "the cards must not all show";
    EXPECT_EQ(area->property("contentY").toReal(), 0);

    // A choice made shows the field below the fold: it comes into view with its label.
    root->setProperty("removing", true);
    // Three things must hold at once: the area has scrolled, the field is wholly in view and so is
    // its label above it. Scrolling just far enough for the field by another route could leave the
    // label cut off.
    EXPECT_TRUE(waitUntil([&] {
        return area->property("contentY").toReal() > 0 && inView(confirmation, area)
               && inView(findVisibleText(area, "Type orders to confirm"), area);
    }));

    // Scrolled away, then reached by Tab from the card above it.
    area->setProperty("contentY", 0);
    // Lets the view come to rest, so that the next check would notice if the area scrolled back by
    // itself.
    fixture.settledGrab();
    ASSERT_FALSE(inView(confirmation, area));
    // card5 is the last of the six cards, 0 to 5, and so the stop just before the field. The mouse
    // reason keeps this step from scrolling, which leaves the Tab below as the only cause of a
    // movement.
    find("card5")->forceActiveFocus(Qt::MouseFocusReason);
    key(Qt::Key_Tab);
    // Asks the field itself, as focused() would give the inner input it wraps.
    ASSERT_TRUE(confirmation->hasActiveFocus());
    EXPECT_TRUE(waitUntil([&] { return inView(confirmation, area); }));

    // Tab on to the card below it, and Shift+Tab all the way back up.
    key(Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] { return inView(find("last"), area); }));
    // Seven steps: from the last card to the field, to card5, and then five more to card0.
    for (int i = 0; i < 7; ++i)
        key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), find("card0"));
    EXPECT_TRUE(waitUntil([&] { return inView(find("card0"), area); }));

    // A click moves nothing: what was clicked is where the pointer is.
    const qreal top = area->property("contentY").toReal();
    // Focus given with the mouse reason stands in for a click, which must not shift the cards
    // under the pointer.
    find("card5")->forceActiveFocus(Qt::MouseFocusReason);
    // Settles first, so that a scroll that starts late would still be caught by the comparison.
    fixture.settledGrab();
    EXPECT_EQ(area->property("contentY").toReal(), top);
}

TEST_F(SheetKeyboard, ReturnAndEnterPressTheFocusedButtonAndReturnInAFieldPressesTheDefault)
{
    open();
    QQuickItem* cancel = find("cancel");
    ASSERT_TRUE(cancel);
    // The sheet has a default button, Save, so what follows shows which of the two buttons gets
    // the keys.
    cancel->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    // Enter with the keypad modifier is the key on the number pad, which Qt reports as a key of
    // its own, apart from Return.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    key(Qt::Key_Space);
    // Return, Enter and Space press Cancel once each, which makes 3.
    EXPECT_EQ(root->property("cancels").toInt(), 3);
    EXPECT_EQ(root->property("saves").toInt(), 0) << "the focused button wins over the default";

    // From here a field has the focus instead of a button, so Return and Enter go to the default
    // button and the count of saves rises to 1 and then 2.
    find("name")->forceActiveFocus();
    for (const char c : std::string("nightly"))
        QTest::keyClick(&fixture.window(), c);
    key(Qt::Key_Return);
    EXPECT_EQ(root->property("saves").toInt(), 1);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(root->property("saves").toInt(), 2);

    // Return in a multi-line field is a line break; a disabled default takes nothing; nor does a sheet
    // without a default.
    find("notes")->forceActiveFocus();
    key(Qt::Key_Return);
    // The text area was empty before, so a single line break is all it may hold now.
    EXPECT_EQ(find("notes")->property("text").toString(), "\n");
    find("name")->forceActiveFocus();
    root->setProperty("canSave", false);
    key(Qt::Key_Return);
    // Enabled again before the default is taken away, so that the second Return tests the missing
    // default alone and not the disabled button.
    root->setProperty("canSave", true);
    root->setProperty("withDefault", false);
    key(Qt::Key_Return);
    // Still 2 after three more Returns: in the multi-line field, with Save disabled and with no
    // default.
    EXPECT_EQ(root->property("saves").toInt(), 2);
    EXPECT_EQ(root->property("cancels").toInt(), 3);
}

TEST(PlainToolTips, EngineTextInATipIsShownAsWritten)
{
    QmlFixture fixture;
    // Both texts carry tags on purpose: one reaches its tip through the status card's version, the
    // other is set on a PlainToolTip directly.
    QQuickItem* root = fixture.load(inputView(R"(
Item {
    property alias own: own
    EngineStatusCard { objectName: "card"; width: 200; version: "<b>9</b><br>x"; appVersion: "1.0" }
    Item {
        objectName: "cell"
        x: 250; y: 100; width: 40; height: 20
        PlainToolTip { id: own; text: "<b>bold</b><br>row" }
    }
}
)"),
                                    {420, 260});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QQuickItem* card = named(root, "card");
    ASSERT_TRUE(card);
    // The card's versions carry their tip as `ToolTip.text`: the shared tip shows it.
    QQuickItem* versions = nullptr;
    // The text is found by its raw form, tags included, so the search itself fails if the card
    // changes what the engine sent. Its parent is the item to hover.
    for (QQuickItem* item : descendants(card))
        if (item->property("text").toString() == "engine <b>9</b><br>x")
            versions = item->parentItem();
    ASSERT_TRUE(versions);
    // ToolTip.toolTip gives the shared tip, the one shown for items that only set ToolTip.text.
    // The probe is made with the fixture's engine so that it is the tip the card uses.
    QQmlComponent probe(&fixture.engine());
    probe.setData("import QtQuick\nimport QtQuick.Controls\nItem { readonly property QtObject tip: ToolTip.toolTip }\n", QUrl());
    // create() hands the object to its caller; the holder keeps the probe alive until the end of
    // the test.
    const std::unique_ptr<QObject> holder(probe.create());
    ASSERT_TRUE(holder);
    QObject* tip = holder->property("tip").value<QObject*>();
    ASSERT_TRUE(tip);
    const QPoint at = centreOf(versions);
    // Two moves to different points make sure that the second is a change of position, wherever
    // the pointer was before.
    QTest::mouseMove(&fixture.window(), at + QPoint(1, 1));
    QTest::mouseMove(&fixture.window(), at);
    ASSERT_TRUE(waitUntil([&] { return tip->property("opened").toBool(); }));
    // Compares just the engine's part, with its tags intact.
    EXPECT_TRUE(tip->property("text").toString().contains("<b>9</b><br>x"));
    QObject* own = root->property("own").value<QObject*>();
    // Opened by a call, because nothing in the cell reacts to hovering.
    QMetaObject::invokeMethod(own, "open");
    // The same two checks serve both kinds of tip: the content must be set to plain text and stay
    // on one line although both texts contain a <br>.
    for (QObject* shown : {tip, own}) {
        auto* text = shown->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
        // Markup drawn would break the line and lose the tags.
        EXPECT_EQ(text->property("lineCount").toInt(), 1) << shown->property("text").toString().toStdString();
    }
}
