// Escape closes the topmost layer only: a confirmation over a sheet closes, the sheet stays with what
// was chosen in it.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/WaitLimit.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Loads a sheet popup with a confirmation popup nested in its content, opens both, and sends
// Escape twice to check that each press closes one layer, innermost first. The root's aliases let
// the C++ side reach both popups as properties.
const QByteArray layersQml = R"qml(
import QtQuick
import QtQuick.Controls
import Pindrel.Design
Item {
    property alias sheet: sheet
    property alias confirm: confirm
    Popup {
        id: sheet
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        width: 300; height: 200
        contentItem: Item {
            Popup {
                id: confirm
                modal: true
                width: 200; height: 100
                contentItem: SecondaryButton { text: "Cancel" }
            }
        }
    }
}
)qml";

} // namespace

TEST(LayerKeys, EscapeClosesTheConfirmationAndLeavesTheSheetBeneathOpen)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(layersQml, {600, 400});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    fixture.window().requestActivate();
    // Active focus needs an active window, so the keys wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.window(), pindrel::test::kWaitLimitMs));
    QObject* sheet = root->property("sheet").value<QObject*>();
    QObject* confirm = root->property("confirm").value<QObject*>();
    QMetaObject::invokeMethod(sheet, "open");
    QMetaObject::invokeMethod(confirm, "open");
    // A popup's opened turns true only once its enter transition has ended, whereas visible is
    // true from the start of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirm->property("opened").toBool(); }, pindrel::test::kWaitLimitMs));

    QTest::keyClick(&fixture.window(), Qt::Key_Escape);
    // There is no wait here: visible stays true during an exit transition, so closing must finish
    // within the key click.
    EXPECT_FALSE(confirm->property("visible").toBool());
    EXPECT_TRUE(sheet->property("visible").toBool());

    // With the confirmation gone, the same key now reaches the sheet.
    QTest::keyClick(&fixture.window(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->property("visible").toBool());
}
