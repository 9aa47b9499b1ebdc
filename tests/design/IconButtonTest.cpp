// The icon button that long lists repeat on every row: what one costs to make (one item and its glyph; what
// hover and keyboard focus show is made when first shown), how it clicks (pointer, Space, Return; never while
// disabled), where Tab takes it, and what assistive technology reads and does with it.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/WaitUntil.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const QByteArray rowQml = R"qml(
import QtQuick
import QtQuick.Controls
import Pindrel.Design
Row {
    readonly property QtObject tip: ToolTip.toolTip
    property int clicks: 0
    property int lastClicks: 0
    property bool busy: false
    spacing: 8
    IconButton { objectName: "first"; systemImage: "pencil"; help: "Rename this run"; onClicked: clicks++ }
    IconButton { objectName: "middle"; systemImage: "trash"; help: "Delete this run"; enabled: !busy; onClicked: clicks++ }
    IconButton { objectName: "last"; systemImage: "stop.circle"; help: "Stop this run"; onClicked: lastClicks++ }
}
)qml";

struct ButtonRow {
    static constexpr QPoint free{195, 35};
    QmlFixture fixture;
    QQuickItem* root = nullptr;

    ButtonRow() { root = fixture.load(rowQml, {200, 40}); }
    void show()
    {
        fixture.window().show();
        fixture.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fixture.window(), pindrel::test::kWaitLimitMs));
        // The window opens under wherever an earlier test left the pointer: it starts on no button.
        pointTo(free);
        fixture.grab();
    }
    QQuickItem* button(const char* name) const { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    QPoint centreOf(const char* name) const
    {
        const QQuickItem* item = button(name);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    int clicks() const { return root->property("clicks").toInt(); }
    QQuickItem* focused() { return fixture.window().activeFocusItem(); }
    void pointTo(QPoint at)
    {
        // The first move into a window only enters it.
        QTest::mouseMove(&fixture.window(), at + QPoint(1, 1));
        QTest::mouseMove(&fixture.window(), at);
    }
    /// The parts the button has made, by type, besides the attached objects that name it to assistive
    /// technology (the glyph gets one too while a screen reader runs).
    QStringList parts(const char* name) const
    {
        QStringList made = objectsMade(button(name));
        made.removeAll(QStringLiteral("QQuickAccessibleAttached"));
        made.sort();
        return made;
    }
    QQuickItem* partOf(const char* name, const char* type) const
    {
        for (QQuickItem* item : descendants(button(name)))
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(type)))
                return item;
        return nullptr;
    }
};

} // namespace

TEST(IconButtonParts, OneItemAndItsGlyphUntilHoverOrKeyboardFocusShowsMore)
{
    ButtonRow view;
    ASSERT_NE(view.root, nullptr);
    QQuickItem* button = view.button("first");
    // No control machinery: no font or palette to inherit, no deferred content or background to run.
    EXPECT_FALSE(button->inherits("QQuickControl"));
    EXPECT_EQ(view.parts("first"), QStringList({"GlyphButton", "QQuickText"}));
    view.show();

    // A click takes the focus without the ring: the ring is for focus from the keyboard.
    QTest::mouseClick(&view.fixture.window(), Qt::LeftButton, {}, view.centreOf("first"));
    EXPECT_EQ(view.focused(), button);
    EXPECT_EQ(view.partOf("first", "FocusRing"), nullptr);
    QTest::keyClick(&view.fixture.window(), Qt::Key_Tab);
    QTest::keyClick(&view.fixture.window(), Qt::Key_Backtab);
    ASSERT_EQ(view.focused(), button);
    QQuickItem* ring = view.partOf("first", "FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->size(), button->size());
    QTest::keyClick(&view.fixture.window(), Qt::Key_Tab);
    EXPECT_FALSE(ring->isVisible());

    // Hover: the fill under the glyph and the tip after a rest; both go with the pointer.
    QObject* tip = view.root->property("tip").value<QObject*>();
    ASSERT_NE(tip, nullptr);
    view.pointTo(view.centreOf("last"));
    EXPECT_TRUE(view.button("last")->property("hovering").toBool());
    QQuickItem* fill = view.partOf("last", "QQuickRectangle");
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->isVisible());
    EXPECT_EQ(fill->size(), view.button("last")->size());
    EXPECT_EQ(fill->property("color").value<QColor>(), view.fixture.theme().palette().rowHover);
    ASSERT_TRUE(waitUntil([&] { return tip->property("visible").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(), "Stop this run");
    view.pointTo(ButtonRow::free);
    EXPECT_FALSE(view.button("last")->property("hovering").toBool());
    EXPECT_FALSE(fill->isVisible());
    EXPECT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));
}

TEST(IconButtonParts, TheGlyphIsATextMadeWithoutADocumentThatDrawsWhatTheDocumentsTextDrew)
{
    // Rows repeat the button, so its glyph is Qt Quick's Text made directly: no document instance, and so no
    // context of its own, for each one. It draws exactly what a Text written in QML with its look draws.
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"qml(
import QtQuick
import Pindrel.Design
Row {
    IconButton { objectName: "button"; systemImage: "trash"; help: "Delete" }
    Text {
        width: 22; height: 22
        textFormat: Text.PlainText; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        font.family: Symbols.family; font.pixelSize: 14; color: Theme.palette.textTertiary
        text: Symbols.glyph("trash")
    }
}
)qml", {44, 22});
    ASSERT_NE(root, nullptr);
    auto* button = root->findChild<QQuickItem*>(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    const QList<QQuickItem*> parts = button->childItems();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(QQmlEngine::contextForObject(parts.front()), fixture.engine().rootContext());

    const QImage frame = fixture.grab();
    const double scale = fixture.window().effectiveDevicePixelRatio();
    const int side = qRound(22 * scale);
    const QImage drawn = frame.copy(0, 0, side, side);
    EXPECT_EQ(drawn, frame.copy(side, 0, side, side));
    bool inked = false;
    for (int y = 0; y < side && !inked; ++y)
        for (int x = 0; x < side && !inked; ++x)
            inked = drawn.pixel(x, y) != drawn.pixel(0, 0);
    EXPECT_TRUE(inked) << "the glyph is drawn";
}

TEST(IconButtonParts, TheGlyphFollowsTheSymbolHoverAndTheme)
{
    ButtonRow view;
    ASSERT_NE(view.root, nullptr);
    view.show();
    QQuickItem* glyph = view.partOf("first", "QQuickText");
    ASSERT_NE(glyph, nullptr);
    const QString pencil = glyph->property("text").toString();
    EXPECT_FALSE(pencil.isEmpty());
    EXPECT_EQ(glyph->property("font").value<QFont>().family(), "Material Icons");
    EXPECT_EQ(glyph->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_EQ(glyph->size(), view.button("first")->size());
    EXPECT_EQ(glyph->property("color").value<QColor>(), view.fixture.theme().palette().textTertiary);
    view.pointTo(view.centreOf("first"));
    EXPECT_EQ(glyph->property("color").value<QColor>(), view.fixture.theme().palette().textPrimary);

    view.button("first")->setProperty("systemImage", "trash");
    EXPECT_EQ(glyph->property("text").toString(), view.partOf("middle", "QQuickText")->property("text").toString());
    EXPECT_NE(glyph->property("text").toString(), pencil);
    view.button("first")->setProperty("systemImage", "");
    EXPECT_EQ(glyph->property("text").toString(), "");

    const QColor before = glyph->property("color").value<QColor>();
    view.fixture.theme().setSystemAppearance(view.fixture.theme().dark() ? Appearance::light : Appearance::dark);
    EXPECT_EQ(glyph->property("color").value<QColor>(), view.fixture.theme().palette().textPrimary);
    EXPECT_NE(glyph->property("color").value<QColor>(), before);
}

TEST(IconButtonInput, ClicksByPointerSpaceReturnAndEnterOnlyWhileEnabled)
{
    ButtonRow view;
    ASSERT_NE(view.root, nullptr);
    view.show();
    QQuickWindow& window = view.fixture.window();
    QTest::mouseClick(&window, Qt::LeftButton, {}, view.centreOf("middle"));
    EXPECT_EQ(view.clicks(), 1);
    // Only the left button clicks; a press dragged off the button before release does not.
    QTest::mouseClick(&window, Qt::RightButton, {}, view.centreOf("middle"));
    EXPECT_EQ(view.clicks(), 1);
    QTest::mousePress(&window, Qt::LeftButton, {}, view.centreOf("middle"));
    EXPECT_TRUE(view.button("middle")->property("pressed").toBool());
    QTest::mouseMove(&window, ButtonRow::free);
    EXPECT_FALSE(view.button("middle")->property("pressed").toBool());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, ButtonRow::free);
    EXPECT_EQ(view.clicks(), 1);

    ASSERT_EQ(view.focused(), view.button("middle"));
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        const int before = view.clicks();
        QTest::keyPress(&window, key);
        EXPECT_EQ(view.clicks(), before) << "clicks on release, as a pointer does";
        QTest::keyRelease(&window, key);
        EXPECT_EQ(view.clicks(), before + 1);
    }
    // A key with a modifier, or any other key, is not for the button.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(view.clicks(), 4);

    // Disabled, it takes no focus, no key and no click, and Tab passes over it both ways.
    view.pointTo(view.centreOf("middle"));
    EXPECT_TRUE(view.button("middle")->property("hovering").toBool());
    view.root->setProperty("busy", true);
    EXPECT_FALSE(view.button("middle")->property("hovering").toBool()) << "it hears no pointer to leave";
    EXPECT_NE(view.focused(), view.button("middle"));
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::mouseClick(&window, Qt::LeftButton, {}, view.centreOf("middle"));
    EXPECT_EQ(view.clicks(), 4);
    view.button("first")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_EQ(view.focused(), view.button("last"));
    QTest::keyClick(&window, Qt::Key_Backtab);
    EXPECT_EQ(view.focused(), view.button("first"));
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(view.clicks(), 5);

    // Enabled again, it is on the Tab path again, between the other two.
    view.root->setProperty("busy", false);
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_EQ(view.focused(), view.button("middle"));
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_EQ(view.focused(), view.button("last"));
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(view.root->property("lastClicks").toInt(), 1);
}

TEST(IconButtonAccessibility, APushButtonNamedByItsTipThatPressesAndReadsDisabled)
{
    AccessibleTree::activate();
    ButtonRow view;
    ASSERT_NE(view.root, nullptr);
    view.show();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(view.button("middle"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Delete this run");
    EXPECT_FALSE(button->state().disabled);
    EXPECT_TRUE(button->state().focusable);
    // The glyph is only drawn: the button reads as its name alone.
    EXPECT_EQ(button->childCount(), 0);
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view.clicks(), 1);

    view.button("middle")->setProperty("help", "Delete the last run");
    EXPECT_EQ(button->text(QAccessible::Name), "Delete the last run");

    view.root->setProperty("busy", true);
    EXPECT_TRUE(button->state().disabled);
    EXPECT_FALSE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view.clicks(), 1);

    const AccessibleTree tree(view.fixture.window());
    for (const char* name : {"Rename this run", "Delete the last run", "Stop this run"})
        EXPECT_TRUE(tree.contains(QAccessible::Button, name)) << name << "\n" << tree.dump();
}
