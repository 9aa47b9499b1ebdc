// The status pill where the screens put it: in a layout (a settings card shown once the engine is known to be
// down, a row of pills beside each other) and in a table cell of a list that reuses its rows. Wherever it is
// placed, and whether or not it was on screen when its title came, its capsule holds its symbol, the gap and
// its whole title, the title stands clear of the symbol, and assistive technology gets the capsule's size.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QAccessible>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const QByteArray places = R"(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
Item {
    id: root
    property bool engineDown: false
    property bool gridShown: false
    property var statuses: []

    // A settings card that shows only once the engine is known to be down.
    ColumnLayout {
        objectName: "card"
        x: 10; y: 10
        width: 300
        visible: root.engineDown
        spacing: 12
        StatusPill { title: "Not running"; role: StatusRole.Warn; systemImage: "pause.circle"; showsDot: true }
        Text { Layout.fillWidth: true; text: "The sync engine is not running." }
    }

    // Pills side by side in a row, on screen from the start.
    RowLayout {
        objectName: "row"
        x: 10; y: 90
        spacing: 8
        StatusPill { title: "In the system tray"; role: StatusRole.Ok; systemImage: "checkmark.circle"; showsDot: true }
        StatusPill { title: "Comes back at login"; role: StatusRole.Neutral; showsDot: false }
    }

    // A grid's status column: a fixed-width cell around the pill, in rows the list reuses.
    ListView {
        id: grid
        objectName: "grid"
        x: 10; y: 130
        width: 360; height: 38 * 4
        visible: root.gridShown
        clip: true
        reuseItems: true
        model: root.statuses
        delegate: DataTableRow {
            id: row
            required property var modelData
            width: ListView.view.width
            height: 38
            isSelected: false
            isStriped: false
            TableCellText { width: 150; anchors.verticalCenter: parent ? parent.verticalCenter : undefined; text: row.modelData.table; kind: ColumnKind.Identifier; emphasis: CellEmphasis.Primary }
            Item {
                width: 84
                height: row.height
                StatusPill {
                    anchors.verticalCenter: parent.verticalCenter
                    title: row.modelData.text
                    role: row.modelData.role
                    systemImage: row.modelData.symbol
                    showsDot: true
                }
            }
        }
    }
}
)";

QVariantList statuses(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i) {
        const bool warned = i % 3 == 1;
        list << QVariantMap{{"table", QStringLiteral("table_%1").arg(i)},
                            {"text", warned ? QStringLiteral("1 warning") : QStringLiteral("OK")},
                            {"role", int(warned ? StatusRole::warn : StatusRole::ok)},
                            {"symbol", warned ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill")}};
    }
    return list;
}

QList<QQuickItem*> shownPills(QQuickItem* within)
{
    QList<QQuickItem*> pills;
    for (QQuickItem* item : descendants(within))
        if (item->inherits("pindrel::StatusCapsule") && item->isVisible())
            pills << item;
    return pills;
}

/// What is wrong with how `pill` holds its parts, or empty: its title and symbol (the kit's Texts, title
/// last) inside the capsule, `space4` in from its sides, `space3` apart; the title whole and clear of the
/// symbol; the accessible rectangle the capsule's.
std::string faultOf(QQuickItem* pill)
{
    const QString title = pill->property("title").toString();
    QQuickItem* label = nullptr;
    QQuickItem* symbol = nullptr;
    for (QQuickItem* child : pill->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->property("text").toString() == title)
            label = child;
        else
            symbol = child;
    }
    const std::string name = title.toStdString() + ": ";
    if (!label)
        return name + "no title shown";
    const double textWidth = label->implicitWidth();
    if (textWidth <= 0)
        return name + "the title measures nothing";
    if (label->width() < textWidth)
        return name + "the title is " + std::to_string(label->width()) + " wide for " + std::to_string(textWidth);
    const double lead = pill->property("showsDot").toBool() || symbol ? (symbol ? symbol->implicitWidth() : 6) + 6 : 0;
    const double needed = 8 + lead + textWidth + 8;
    if (pill->width() + 0.5 < needed)
        return name + "the capsule is " + std::to_string(pill->width()) + " wide for " + std::to_string(needed);
    if (pill->height() < label->implicitHeight() + 8)
        return name + "the capsule is " + std::to_string(pill->height()) + " high";
    if (label->x() < 8 + lead - 0.5 || label->x() + textWidth > pill->width() - 8 + 0.5)
        return name + "the title stands at " + std::to_string(label->x()) + " in a capsule " +
               std::to_string(pill->width()) + " wide";
    if (symbol && symbol->x() + symbol->width() + 6 > label->x() + 0.5)
        return name + "the symbol ends at " + std::to_string(symbol->x() + symbol->width()) +
               " over the title at " + std::to_string(label->x());
    if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(pill)) {
        const QRect rect = read->rect();
        if (rect.width() < qFloor(needed) || rect.height() < qFloor(pill->height()))
            return name + "assistive technology reads it " + std::to_string(rect.width()) + " x " +
                   std::to_string(rect.height());
    }
    return {};
}

} // namespace

TEST(StatusPillPlaces, CapsuleHoldsSymbolGapAndTitleInALayoutAndATableCellEvenWhenLaidOutWhileHidden)
{
    ScreenReaderListening listening;
    QmlFixture fixture;
    QQuickItem* root = fixture.load(places, {400, 300});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    fixture.settledGrab();
    // `least`: a list builds rows beyond those in view.
    const auto check = [&](const char* place, int least) {
        QQuickItem* within = nullptr;
        for (QQuickItem* item : descendants(root))
            if (item->objectName() == QLatin1String(place))
                within = item;
        ASSERT_TRUE(within) << place;
        const QList<QQuickItem*> pills = shownPills(within);
        EXPECT_GE(pills.size(), least) << place;
        for (QQuickItem* pill : pills)
            EXPECT_EQ(faultOf(pill), "") << place;
    };

    check("row", 2);
    // Each place comes on screen after its pills were made and given their titles.
    root->setProperty("statuses", statuses(12));
    fixture.settledGrab();
    root->setProperty("engineDown", true);
    root->setProperty("gridShown", true);
    fixture.settledGrab();
    check("card", 1);
    check("grid", 4);

    // Scrolled to the end, the list hands its rows' pills new titles while they wait to be reused.
    QQuickItem* grid = root->findChild<QQuickItem*>("grid");
    ASSERT_TRUE(grid);
    grid->setProperty("contentY", grid->property("contentHeight").toDouble() - grid->height());
    fixture.settledGrab();
    check("grid", 4);
    saveRender(fixture.grab(), QStringLiteral("status-pill-places"));
}
