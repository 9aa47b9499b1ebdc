// The kit's pieces drawn where the screens put them, each compared with its reference picture in
// tests/design/references: status pills in a row beside other items and in a table's control cells, a metric
// strip of four figures in a panel, a history table with its action column at the narrowest window, and a
// sheet scrolled so that its content runs up to the footer. The pieces' own renders draw each alone; these
// catch what only a place shows (a pill laid out while hidden, a column pushed out of sight, content drawn
// over the footer).
//
// The pictures hold only on the drawing the references were made with: Qt Quick's software renderer at
// scale 1, the Basic controls, no motion. The `references` ctest entry sets that environment; a run without
// it (the program's plain run, another backend or scale) skips these tests rather than compare unlike
// drawings.
#include "design/theme/StatusRole.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ReferencePicture.h"
#include "tests/support/view/ViewTesting.h"

#include <QSGRendererInterface>
#include <QStandardItemModel>

#include <functional>

#include <gtest/gtest.h>

// A namespace of its own: a unity build puts this file beside others with helpers of the same names.
namespace pindrel::test::kit_places {

const QString references = QStringLiteral(PINDREL_DESIGN_REFERENCES);

// Every scene sits on the window's background at a fixed moment of the ambience, and holds what it shows
// hidden until `shown`: the screens make a card's content before the card shows, and a piece must look the
// same whether it was laid out on screen or off it.

// A status row of a settings card (the tray's item, the engine's state), pills beside a text and a button.
const QByteArray pillsInARow = R"qml(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
Item {
    id: root
    property bool shown: false
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    ColumnLayout {
        visible: root.shown
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: parent.width - 2 * Theme.metrics.space7
        spacing: Theme.metrics.space6
        Panel {
            title: "System tray"
            systemImage: "menubar.rectangle"
            RowLayout {
                spacing: Theme.metrics.space4
                StatusPill { title: "In the system tray"; role: StatusRole.Ok; systemImage: "checkmark.circle"; showsDot: true }
                StatusPill { title: "Comes back at login"; role: StatusRole.Neutral; showsDot: false }
                PlainText { Layout.fillWidth: true; text: "Shown beside the clock"; color: Theme.palette.textSecondary }
            }
        }
        Panel {
            title: "Sync engine"
            systemImage: "gearshape"
            RowLayout {
                spacing: Theme.metrics.space4
                StatusPill { title: "Not running"; role: StatusRole.Warn; systemImage: "pause.circle"; showsDot: true }
                PlainText { Layout.fillWidth: true; text: "The sync engine is not running."; color: Theme.palette.textSecondary }
                PrimaryButton { text: "Start"; systemImage: "play.fill" }
            }
        }
    }
}
)qml";

// A table whose state column holds a pill per row, in rows the table hands to other records as it scrolls.
const QByteArray pillsInTableCells = R"qml(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
Item {
    id: root
    property bool shown: false
    property var runs
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    Panel {
        objectName: "tablePanel"
        visible: root.shown
        padded: false
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: parent.width - 2 * Theme.metrics.space7
        DataTable {
            objectName: "table"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.metrics.headerHeight + 5 * Theme.metrics.rowHeight
            topRadius: Theme.metrics.radiusLarge
            striped: false
            model: root.runs
            columns: [
                TableKit.column({ title: "Table", kind: ColumnKind.Identifier, role: "name" }),
                TableKit.column({ title: "Rows", width: 90, kind: ColumnKind.Numeric, role: "rows" }),
                TableKit.column({ title: "State", width: 150, kind: ColumnKind.Control, role: "pill" })
            ]
            controls: ({ pill: pillCell })
            Component {
                id: pillCell
                StatusPill {
                    property var value
                    readonly property string accessibleText: title
                    title: value ? value.title : ""
                    role: value ? value.role : StatusRole.Neutral
                    systemImage: value ? value.symbol : ""
                    showsDot: true
                }
            }
        }
    }
}
)qml";

// A run's figures in a panel, as the run views show them, across the narrowest screen area.
const QByteArray metricStrip = R"qml(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
Item {
    id: root
    property bool shown: false
    property var figures: []
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    ColumnLayout {
        visible: root.shown
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: parent.width - 2 * Theme.metrics.space7
        Panel {
            Layout.fillWidth: true
            MetricStrip { metrics: root.figures }
        }
    }
}
)qml";

// The runs history at the narrowest window: the screen area is the window's least width (1100) less the
// sidebar (208), the table inside its 24-point margins, its columns as the snapshot history sets them. The
// names and figures narrow first so that the state and the four actions stay in sight.
const QByteArray tableWithActions = R"qml(
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
Item {
    id: root
    property bool shown: false
    property var runs
    readonly property var columns: [
        TableKit.column({ title: "Snapshot", width: 260, narrows: true, kind: ColumnKind.Identifier, role: "name" }),
        TableKit.column({ title: "Started", width: 170, narrows: true, kind: ColumnKind.Text, role: "started" }),
        TableKit.column({ title: "Rows copied", width: 130, narrows: true, kind: ColumnKind.Identifier, role: "rows" }),
        TableKit.column({ title: "Tables", width: 100, narrows: true, kind: ColumnKind.Text, role: "tables" }),
        TableKit.column({ title: "Took", width: 110, narrows: true, kind: ColumnKind.Text, role: "took" }),
        TableKit.column({ title: "State", width: 150, kind: ColumnKind.Control, role: "pill" }),
        TableKit.column({ title: "", least: 4 * 28, kind: ColumnKind.Control, role: "actions" })
    ]
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    Panel {
        id: tablePanel
        visible: root.shown
        padded: false
        x: 24
        y: 24
        width: parent.width - 48
        Flickable {
            id: wide
            objectName: "sideways"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.metrics.headerHeight + 4 * Theme.metrics.rowHeight + 2
            contentWidth: Math.max(width, TableKit.narrowest(root.columns, 0, Theme.metrics))
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            DataTable {
                width: wide.contentWidth
                height: wide.height
                columns: root.columns
                model: root.runs
                striped: false
                topRadius: Theme.metrics.radiusLarge
                controls: ({ pill: pillCell, actions: actionsCell })
            }
        }
    }
    Component {
        id: pillCell
        StatusPill {
            property var value
            readonly property string accessibleText: title
            title: value ? value.title : ""
            role: value ? value.role : StatusRole.Neutral
        }
    }
    Component {
        id: actionsCell
        Row {
            property var value
            readonly property string accessibleText: ""
            spacing: 6
            IconButton { systemImage: "play.circle"; help: "Resume"; visible: !!parent.value && parent.value.resume; anchors.verticalCenter: parent.verticalCenter }
            IconButton { systemImage: "stop.circle"; help: "Stop"; visible: !!parent.value && parent.value.stop; anchors.verticalCenter: parent.verticalCenter }
            IconButton { systemImage: "pencil"; help: "Rename"; anchors.verticalCenter: parent.verticalCenter }
            IconButton { systemImage: "trash"; help: "Delete"; visible: !!parent.value && parent.value.remove; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
)qml";

// A sheet as the screens open one at the narrowest window: a header, a scroll area of panels and a footer
// below it, scrolled so that the content reaches the footer's top.
const QByteArray sheetOverScroll = R"qml(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
Item {
    id: root
    property bool shown: false
    property real scrolled: 0
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    Popup {
        id: sheet
        visible: root.shown
        modal: true
        dim: true
        padding: 0
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: Overlay.overlay
        width: Overlay.overlay ? Math.min(900, Overlay.overlay.width - 2 * Theme.metrics.space7) : 900
        height: Overlay.overlay ? Math.min(660, Overlay.overlay.height - 2 * Theme.metrics.space7) : 660
        background: Surface {
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusLarge
        }
        contentItem: Item {
            AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
            Binding { target: scroll.contentItem; property: "contentY"; value: root.scrolled }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Theme.metrics.space7
                spacing: Theme.metrics.space6
                PageHeader {
                    Layout.fillWidth: true
                    title: "Reconcile"
                    subtitle: "Make the target match the source for the differences found."
                    SecondaryButton { text: "Cancel" }
                }
                ScrollView {
                    id: scroll
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: availableWidth
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                    clip: true
                    ColumnLayout {
                        width: scroll.availableWidth
                        spacing: Theme.metrics.space6
                        Repeater {
                            model: ["Method", "What would be written", "Rows only the target holds", "Tables", "Hooks"]
                            Panel {
                                required property string modelData
                                required property int index
                                Layout.fillWidth: true
                                title: modelData
                                subtitle: "Step " + (index + 1) + " of the reconciliation"
                                systemImage: "tablecells"
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.metrics.space4
                                    Repeater {
                                        model: 4
                                        PlainText {
                                            required property int index
                                            Layout.fillWidth: true
                                            text: "Line " + (index + 1) + ": the differences of this part, one line of text after another."
                                            color: Theme.palette.textSecondary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space5
                    PlainText {
                        text: "Writes 1,482 rows in 3 tables."
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                    Item { Layout.fillWidth: true }
                    PrimaryButton { text: "Reconcile Now"; systemImage: "wrench.and.screwdriver.fill"; placement: ActionLabel.Trailing }
                }
            }
        }
    }
}
)qml";

QVariantMap pill(const char* title, StatusRole role, const char* symbol = "")
{
    return {{"title", QString::fromUtf8(title)}, {"role", int(role)}, {"symbol", QString::fromUtf8(symbol)}};
}

/// `count` tables with their row counts and states, warned every third.
std::unique_ptr<QStandardItemModel> tableStates(int count)
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({{Qt::UserRole, "name"}, {Qt::UserRole + 1, "rows"}, {Qt::UserRole + 2, "pill"}});
    for (int i = 0; i < count; ++i) {
        auto* item = new QStandardItem;
        item->setData(QStringLiteral("public.table_%1").arg(i, 2, 10, QLatin1Char('0')), Qt::UserRole);
        item->setData(QString::number(1000 + 37 * i), Qt::UserRole + 1);
        item->setData(i % 3 == 1 ? pill("1 warning", StatusRole::warn, "exclamationmark.triangle.fill")
                                 : pill("In sync", StatusRole::ok, "checkmark.circle.fill"),
                      Qt::UserRole + 2);
        model->appendRow(item);
    }
    return model;
}

/// Four runs of the history, each offering the actions its state allows.
std::unique_ptr<QStandardItemModel> snapshotRuns()
{
    struct Run {
        const char* name;
        const char* started;
        const char* rows;
        const char* tables;
        const char* took;
        QVariantMap state;
        bool resume, stop, remove;
    };
    const Run runs[] = {
        {"orders_to_warehouse_nightly_copy", "Dec 18, 2026 at 07:12", "1,284,391", "14 of 14", "4 min 12 s",
         pill("Completed", StatusRole::ok), false, false, true},
        {"customers_full_refresh", "Dec 18, 2026 at 06:40", "97,204", "3 of 9", "—", pill("Running", StatusRole::info),
         false, true, false},
        {"billing_invoices_archive_2023", "Dec 17, 2026 at 22:05", "412,880", "5 of 8", "1 min 3 s",
         pill("Interrupted", StatusRole::warn), true, false, true},
        {"inventory_stock_levels", "Dec 17, 2026 at 18:30", "0", "0 of 2", "2 s", pill("Failed", StatusRole::danger),
         true, false, true},
    };
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({{Qt::UserRole, "name"},
                             {Qt::UserRole + 1, "started"},
                             {Qt::UserRole + 2, "rows"},
                             {Qt::UserRole + 3, "tables"},
                             {Qt::UserRole + 4, "took"},
                             {Qt::UserRole + 5, "pill"},
                             {Qt::UserRole + 6, "actions"}});
    for (const Run& run : runs) {
        auto* item = new QStandardItem;
        item->setData(QString::fromUtf8(run.name), Qt::UserRole);
        item->setData(QString::fromUtf8(run.started), Qt::UserRole + 1);
        item->setData(QString::fromUtf8(run.rows), Qt::UserRole + 2);
        item->setData(QString::fromUtf8(run.tables), Qt::UserRole + 3);
        item->setData(QString::fromUtf8(run.took), Qt::UserRole + 4);
        item->setData(run.state, Qt::UserRole + 5);
        item->setData(QVariantMap{{"resume", run.resume}, {"stop", run.stop}, {"remove", run.remove}}, Qt::UserRole + 6);
        model->appendRow(item);
    }
    return model;
}

QVariantList figures(std::initializer_list<std::pair<const char*, const char*>> items)
{
    QVariantList out;
    for (const auto& [value, label] : items)
        out << QVariantMap{{"value", QString::fromUtf8(value)}, {"label", QString::fromUtf8(label)}};
    return out;
}

QQuickItem* named(QQuickItem* root, const char* name)
{
    for (QQuickItem* item : descendants(root))
        if (item->objectName() == QLatin1String(name))
            return item;
    return nullptr;
}

class KitPlacesReference : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.load("import QtQuick\nItem {}\n", {40, 40});
        fixture.window().show();
        fixture.settledGrab();
        if (const QString unlike = unlikeTheReferences(); !unlike.isEmpty())
            GTEST_SKIP() << unlike.toStdString() << "; ctest -L references runs it so";
    }

    /// Draws `qml` at `size` in the light look and in the dark, each made in its look, laid out while hidden
    /// and then shown with nothing else to lay it out again, then handed to `then`; compares the window with
    /// `<name>-light` and `<name>-dark`.
    void expectInBothLooks(const QString& name, const QByteArray& qml, QSize size, const QVariantMap& properties = {},
                           const std::function<void(QQuickItem&)>& then = {})
    {
        for (AppearancePreference look : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({Accent::violet, look, Ambience::aurora});
            QQuickItem* root = fixture.load(qml, size, properties);
            ASSERT_NE(root, nullptr);
            fixture.settledGrab();
            root->setProperty("shown", true);
            fixture.settledGrab();
            if (then)
                then(*root);
            EXPECT_TRUE(matchesReference(fixture.settledGrab(), references, name + u'-' + rawValue(look)));
        }
    }

    QmlFixture fixture;

private:
    QString unlikeTheReferences()
    {
        if (fixture.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            return QStringLiteral("the references are drawn by the software renderer (QT_QUICK_BACKEND=software)");
        if (fixture.window().devicePixelRatio() != 1.0)
            return QStringLiteral("the references are drawn at scale 1 (QT_SCALE_FACTOR=1)");
        if (qEnvironmentVariable("QT_QUICK_CONTROLS_STYLE") != QLatin1String("Basic"))
            return QStringLiteral("the references are drawn with the Basic controls (QT_QUICK_CONTROLS_STYLE=Basic)");
        return {};
    }
};

TEST_F(KitPlacesReference, StatusPillsInARowBesideOtherItems)
{
    expectInBothLooks(QStringLiteral("pills-in-a-row"), pillsInARow, QSize(620, 290));
}

TEST_F(KitPlacesReference, StatusPillsInTableCellsOfRowsHandedToOtherRecords)
{
    const auto runs = tableStates(30);
    expectInBothLooks(QStringLiteral("pills-in-table-cells"), pillsInTableCells, QSize(520, 240),
                      {{"runs", QVariant::fromValue(static_cast<QObject*>(runs.get()))}}, [this](QQuickItem& root) {
                          // Scrolled to the end: the rows that left the view show other records' pills.
                          QQuickItem* list = listOf(&root, 30);
                          ASSERT_NE(list, nullptr);
                          list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
                          fixture.settledGrab();
                      });
}

TEST_F(KitPlacesReference, MetricStripOfARunsFourFiguresAcrossTheNarrowestScreen)
{
    // The one way the screens feed the strip: a plain list of texts, handed anew as the run moves on.
    expectInBothLooks(QStringLiteral("metric-strip"), metricStrip, QSize(892, 150),
                      {{"figures", figures({{"1,204", "Rows written"}, {"3", "Tables"}, {"—", "Rows deleted"}, {"0", "Errors"}})}},
                      [](QQuickItem& root) {
                          root.setProperty("figures", figures({{"2,408", "Rows written"}, {"7", "Tables"},
                                                               {"12", "Rows deleted"}, {"0", "Errors"}}));
                      });
}

TEST_F(KitPlacesReference, TableRowsKeepTheirActionColumnAtTheNarrowestWindow)
{
    const auto runs = snapshotRuns();
    expectInBothLooks(QStringLiteral("table-actions-narrowest"), tableWithActions, QSize(892, 230),
                      {{"runs", QVariant::fromValue(static_cast<QObject*>(runs.get()))}}, [](QQuickItem& root) {
                          QQuickItem* sideways = named(&root, "sideways");
                          ASSERT_NE(sideways, nullptr);
                          EXPECT_EQ(sideways->property("contentWidth").toDouble(), sideways->width())
                              << "the table fits the narrowest screen area without scrolling sideways";
                      });
}

TEST_F(KitPlacesReference, SheetFooterStandsOverItsScrolledContent)
{
    // Far enough down that a panel's lines cross the footer's edge.
    expectInBothLooks(QStringLiteral("sheet-footer-over-scroll"), sheetOverScroll, QSize(1100, 720), {},
                      [](QQuickItem& root) { root.setProperty("scrolled", 250); });
}

} // namespace pindrel::test::kit_places
