// The key-value row settles in one pass wherever a screen puts it (columns, rows of columns, a scrolled
// form), logs no warning while its host is resized, and keeps its label and value apart and inside it.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The hosts the screens use: a row of panels in a column in a scrolled area, a side column of a fixed
// width, and a row that takes its width from what it holds.
const QByteArray nestedHosts = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

Item {
    id: root
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight
        ColumnLayout {
            id: page
            width: flick.width
            spacing: Theme.metrics.space6
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space6
                Panel {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "Connection Information"
                    systemImage: "info.circle"
                    KeyValueList {
                        Layout.fillWidth: true
                        KeyValueRow { objectName: "kv"; label: "Role"; value: "Source"; systemImage: "arrow.up" }
                        KeyValueRow { objectName: "kv"; label: "Host"; monospaced: true
                                      value: "db-primary.eu-west-1.internal.example.com:5432/orders_production" }
                        KeyValueRow { objectName: "kv"; label: "A label long enough to wrap onto a second line"
                                      value: "A value long enough to wrap as well, word after word after word" }
                    }
                }
                ColumnLayout {
                    Layout.preferredWidth: 300
                    Layout.alignment: Qt.AlignTop
                    Panel {
                        Layout.fillWidth: true
                        density: PanelDensity.Compact
                        title: "Validation"
                        KeyValueList {
                            Layout.fillWidth: true
                            KeyValueRow { objectName: "kv"; label: "Server version"; monospaced: true
                                          value: "8.0.36-0ubuntu0.22.04.1 (Ubuntu) with a long build tag" }
                            KeyValueRow { objectName: "kv"; label: "Round trip"; value: "4 ms"
                                          valueColor: Theme.palette.warn.solid }
                        }
                    }
                }
            }
            RowLayout {
                KeyValueRow { objectName: "kv"; label: "Started"; value: "14 Dec 2026, 17:04"
                              systemImage: "clock.fill" }
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                contentWidth: availableWidth
                ColumnLayout {
                    width: parent.width
                    KeyValueRow { objectName: "kv"; label: "Databases visible"; value: "12" }
                }
            }
        }
    }
}
)";

// Runs a fixed number of event rounds, because handling one layout event can post another. The
// limit also means that a layout which keeps rearranging itself cannot hang the test; it goes on
// to the measurements and the warning check instead.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Loads all hosts in one scene, then resizes it through several widths, and at each one saves a
// picture per appearance and measures every row. The rows are never rebuilt, so each width starts
// from the layout the previous one left behind.
TEST(KeyValueRowView, SettlesInNestedHostsAndKeepsLabelAndValueApart)
{
    // Created before the fixture, so that it is already there while the scene loads and not just
    // during the resizes.
    WarningRecorder recorder;
    QmlFixture fixture;
    QQuickItem* root = fixture.load(nestedHosts, {900, 700});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    const QList<QQuickItem*> rows = root->findChildren<QQuickItem*>(QStringLiteral("kv"));
    // Three rows in the first panel, two in the side panel, one in the content-sized row and one
    // in the scroll view. A wrong count means that a host did not create its rows, and the loops
    // below would pass without looking at them.
    ASSERT_EQ(rows.size(), 7);
    // Narrow enough that the long texts wrap, wide enough that they do not.
    for (int width : {900, 520, 1400, 640}) {
        // The window and the root item are resized separately, so the layout gets the new width
        // directly instead of relying on the window to pass it on.
        fixture.window().resize(width, 700);
        root->setWidth(width);
        settle();
        for (AppearancePreference appearance : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({Accent::violet, appearance, Ambience::none});
            // Width and appearance are both in the name, giving eight separate files for the four
            // widths. The grabs come before the measurements, which therefore see the layout as
            // drawn last, in dark.
            saveRender(fixture.grab(), QStringLiteral("key-value-rows-%1-%2").arg(width).arg(rawValue(appearance)));
        }
        for (QQuickItem* row : rows) {
            auto* label = row->findChild<QQuickItem*>(QStringLiteral("label"));
            auto* value = row->findChild<QQuickItem*>(QStringLiteral("value"));
            // Both are found by object name inside the row, so those names are part of what the
            // row must keep. Stopping here avoids using a null pointer below.
            ASSERT_TRUE(label && value);
            const QString what = QStringLiteral("%1 at %2").arg(row->property("label").toString()).arg(width);
            // Both rectangles are converted to the row's own coordinates, since the texts may sit
            // in different parents and their x and y could not be compared directly.
            const QRectF l = label->mapRectToItem(row, QRectF(0, 0, label->width(), label->height()));
            const QRectF v = value->mapRectToItem(row, QRectF(0, 0, value->width(), value->height()));
            EXPECT_GE(l.left(), 0) << what.toStdString();
            // Half a pixel is allowed here and in the next two checks, because layouts can place
            // items at fractional positions.
            EXPECT_LE(v.right(), row->width() + 0.5) << what.toStdString();
            // The gap is 12, less the tolerance. If a label ends at 120, its value has to start at
            // 131.5 or further right; overlapping texts would give a negative difference.
            EXPECT_GE(v.left() - l.right(), 12 - 0.5) << "at least the gap between them: " << what.toStdString();
            // The row must hold the taller of the two texts plus 8 above and 8 below. With a label
            // 34 high and a value 17 high, the row needs at least 34 + 16 - 0.5 = 49.5, so a row
            // that ignored a wrapped label would fail.
            EXPECT_GE(row->height(), std::max(l.height(), v.height()) + 2 * 8 - 0.5) << what.toStdString();
            // This width comes straight after 520, so a row that kept its wrapped height or line
            // breaks is caught here. Rows of 900 or less are left out, as their long texts may
            // rightly still wrap.
            if (width == 1400 && row->width() > 900) {
                // Narrowed and widened again: the texts go back to one line each.
                EXPECT_EQ(label->property("lineCount").toInt(), 1) << what.toStdString();
                EXPECT_EQ(value->property("lineCount").toInt(), 1) << what.toStdString();
            }
        }
    }
    // Checked once at the end, so it covers loading, every resize and both appearances; the
    // recorded messages are printed on failure.
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}
