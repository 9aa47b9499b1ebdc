// The layout check itself, on small views that each hold one fault or none: what it reports is what the
// window test relies on.
#include "tests/support/view/LayoutCheck.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/WaitLimit.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel::test;

namespace {

struct Case {
    const char* name;
    const char* body;
    const char* fault; // a word the one fault must contain; nullptr for none
};

const Case cases[] = {
    {"inside", "Button { x: 10; y: 10; text: \"Save\" }", nullptr},
    {"hidden beyond the edge", "Button { x: 390; visible: false; text: \"Save\" }", nullptr},
    {"beyond the edge", "Button { x: 360; y: 10; width: 80; text: \"Save\" }", "outside the window"},
    {"cut by a clipping parent",
     "Item { clip: true; width: 60; height: 60; Button { x: 30; width: 80; text: \"Save\" } }", "is cut by"},
    {"overlapping", "Button { x: 10; width: 80; text: \"Save\" } Button { x: 60; width: 80; text: \"Cancel\" }",
     "overlap"},
    {"nested in another control", "Button { width: 200; height: 60; text: \"Outer\"; Button { x: 10; width: 80; text: \"Inner\" } }",
     nullptr},
    {"below the fold of a scrolling area",
     "Flickable { width: 200; height: 100; contentHeight: 400; Button { y: 300; text: \"Save\" } }", nullptr},
    {"below the fold of an area that does not scroll",
     "Flickable { width: 200; height: 100; contentHeight: 400; interactive: false; Button { y: 300; text: \"Save\" } }",
     "does not scroll"},
    {"beyond what an area scrolls to",
     "Flickable { width: 200; height: 100; contentHeight: 200; Button { y: 300; text: \"Save\" } }", "scrolls to"},
    {"a line wider than its box", "Text { width: 40; text: \"A line much wider than forty pixels\" }", "needs"},
    {"under an open popup",
     "Button { x: 10; y: 10; width: 80; text: \"Under\" }\n"
     "Popup { visible: true; width: 200; height: 100; Button { width: 80; text: \"Over\" } }",
     nullptr},
    {"disabled", "Button { x: 10; y: 10; enabled: false; text: \"Save\" }", nullptr},
    {"nameless", "Button { x: 10; y: 10; width: 40 }", "no accessible name"},
    {"an elided line", "Text { width: 40; elide: Text.ElideRight; text: \"A line much wider than forty pixels\" }",
     nullptr},
    // A table wider than its view: what a row does or says is cut there unless a scroll bar shows the way.
    {"an action past a table's side",
     "Flickable { width: 200; height: 100; contentWidth: 400; clip: true; Button { x: 300; text: \"Stop\" } }",
     "no sideways scroll bar"},
    {"an action past a table's side with a bar that hides until hovered",
     "Flickable { width: 200; height: 100; contentWidth: 400; clip: true; ScrollBar.horizontal: ScrollBar {}\n"
     "  Button { x: 300; text: \"Stop\" } }",
     "no sideways scroll bar"},
    {"an action past a table's side with a bar shown",
     "Flickable { width: 200; height: 100; contentWidth: 400; clip: true\n"
     "  ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOn }\n"
     "  Button { x: 300; text: \"Stop\" } }",
     nullptr},
    {"a state past a table's side",
     "Flickable { width: 200; height: 100; contentWidth: 400; clip: true; StatusPill { x: 300; title: \"Differs\" } }",
     "no sideways scroll bar"},
    {"a text past a table's side",
     "Flickable { width: 200; height: 100; contentWidth: 400; clip: true; Text { x: 300; text: \"orders\" } }", nullptr},
    // Text over a control, judged by where its glyphs are, not by its box.
    {"a text over a button",
     "Button { x: 10; y: 10; width: 120; text: \"Save\" } Text { x: 30; y: 14; text: \"Written over it\" }", "overlap"},
    {"a wide text box whose words end before a button",
     "Text { width: 300; text: \"Name\" } Button { x: 200; text: \"Save\" }", nullptr},
    // A sheet's field half past its scrolling area's fold, above the sheet's footer.
    {"a sheet's field half past the fold",
     "Popup { visible: true; width: 300; height: 220; Column {\n"
     "  Flickable { width: 260; height: 100; contentHeight: 300; clip: true; TextField { y: 80; width: 200; Accessible.name: \"Orders\" } }\n"
     "  Button { text: \"Reconcile\" } } }",
     "is cut by the edge"},
    {"a sheet's field wholly below the fold",
     "Popup { visible: true; width: 300; height: 220; Column {\n"
     "  Flickable { width: 260; height: 100; contentHeight: 300; clip: true; TextField { y: 200; width: 200; Accessible.name: \"Orders\" } }\n"
     "  Button { text: \"Reconcile\" } } }",
     nullptr},
    // The same field holding the keyboard: what is typed there goes where nobody sees it.
    {"a focused field wholly below the fold",
     "Popup { visible: true; focus: true; width: 300; height: 220; Column {\n"
     "  Flickable { width: 260; height: 100; contentHeight: 300; clip: true\n"
     "    TextField { y: 200; width: 200; focus: true; Accessible.name: \"Orders\" } }\n"
     "  Button { text: \"Reconcile\" } } }",
     "holds the keyboard"},
    {"a focused field in view",
     "Popup { visible: true; focus: true; width: 300; height: 220; Column {\n"
     "  Flickable { width: 260; height: 100; contentHeight: 300; contentY: 150; clip: true\n"
     "    TextField { y: 200; width: 200; focus: true; Accessible.name: \"Orders\" } }\n"
     "  Button { text: \"Reconcile\" } } }",
     nullptr},
};

} // namespace

TEST(LayoutCheck, FindsEachFaultAndNothingElse)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QmlFixture fixture;
        const QByteArray qml = QByteArray("import QtQuick\nimport QtQuick.Controls\nimport Pindrel.Design\nItem {\n") + c.body + "\n}\n";
        ASSERT_NE(fixture.load(qml, {400, 300}), nullptr);
        // Shown and active, as the window a user types in: only then does an item hold the keyboard.
        fixture.window().show();
        fixture.window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.window(), kWaitLimitMs));
        fixture.settledGrab();
        const LayoutCheck check(fixture.window());
        if (!c.fault) {
            EXPECT_TRUE(check.faults().empty()) << check.report();
            continue;
        }
        ASSERT_EQ(check.faults().size(), 1u) << check.report();
        EXPECT_TRUE(check.faults().front().what.contains(QLatin1String(c.fault))) << check.report();
    }
}
