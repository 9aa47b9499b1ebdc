// Draws the data table kit in every state (rest, hover, selected, striped, disabled, empty) for three
// accents in light and dark, under <build>/design-renders.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QAbstractListModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// A flat list of nine made-up comparison runs that feeds the DataTable in the gallery. Three
// places have to agree: the row count, the two nine-entry arrays in data(), and the role numbers,
// which roleNames() maps to the strings the gallery's columns ask for.
class RunsModel : public QAbstractListModel {
public:
    // A valid parent means a question about the children of a row, and a flat list has none, so it
    // gets 0. The 9 must match the length of both arrays in data(), which are indexed by row.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 9; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        static const char* tables[] = {"public.orders", "public.order_line_items_archive_2023_q4_partitioned",
                                       "public.customers", "billing.invoices", "billing.payment_attempts",
                                       "inventory.stock_levels", "inventory.warehouses", "audit.events",
                                       "public.sessions"};
        static const char* states[] = {"In sync", "Drift", "In sync", "In sync", "Failed", "In sync", "Drift",
                                       "In sync", "Running"};
        // The row goes straight into the arrays, so the index has to be a valid one from 0 to 8.
        const int r = index.row();
        // Custom roles count up from Qt::UserRole, so the subtraction turns them into 0 to 5.
        // Built-in roles such as Qt::DisplayRole come out negative, match no case and get the
        // empty QVariant at the end.
        switch (role - Qt::UserRole) {
        case 0: return QString::fromLatin1(tables[r]);
        // Multiplication and remainder run left to right, so the product is wrapped, not the
        // factor. Row 0 gives 1,284,391; row 7 gives 10,275,128, which wraps to 398,585. The fixed
        // English locale keeps the comma grouping the same on every machine.
        case 1: return QLocale(QLocale::English).toString(qlonglong(1'284'391) * (r + 1) % 9'876'543);
        // Yields small differing counts, with 0 in the first row: row 1 gives 37, and row 6 gives
        // 222, which wraps to 11.
        case 2: return QLocale(QLocale::English).toString((r * 37) % 211);
        case 3: return QString::fromLatin1(states[r]);
        case 4: return QStringLiteral("%1 min ago").arg(r * 3 + 2);
        // Run names step by 17, from snapshot-4812 in row 0 to snapshot-4948 in row 8.
        case 5: return QStringLiteral("snapshot-%1").arg(4812 + r * 17);
        }
        return {};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        // The DataTable columns in the gallery name these strings as their role, so a renamed
        // entry has to be renamed there too.
        return {{Qt::UserRole, "table"},      {Qt::UserRole + 1, "rows"},   {Qt::UserRole + 2, "differing"},
                {Qt::UserRole + 3, "state"},  {Qt::UserRole + 4, "checked"}, {Qt::UserRole + 5, "run"}};
    }
};

// The upper half builds rows by hand from DataTableRow, one per state, and sizes their cells with
// the shared widths list so that they line up with the header. The lower half is a real DataTable
// fed by the runs property, with row 2 selected and its state column drawn by the stateCell
// component. Selected, striped and disabled are set as properties, but hover is not: that row only
// gets the objectName hoverRow, and the test must move the mouse over it. The fixed time keeps the
// backdrop from depending on the clock.
const QByteArray tableGallery = R"qml(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design

Item {
    id: root
    property var runs
    readonly property var kitColumns: [
        TableKit.column({ title: "Table", kind: ColumnKind.Identifier }),
        TableKit.column({ title: "Column", width: 150 }),
        TableKit.column({ title: "Rows", width: 90, kind: ColumnKind.Numeric }),
        TableKit.column({ title: "State", width: 140 })
    ]
    readonly property var widths: TableKit.widths(kitColumns, rows.width, 0, Theme.metrics)
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space6

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.metrics.space6
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Surface { anchors.fill: parent }
                Column {
                    id: rows
                    anchors.fill: parent
                    clip: true
                    DataTableHeader { width: parent.width; columns: root.kitColumns; topRadius: Theme.metrics.radiusLarge }
                    Repeater {
                        model: [
                            { label: "rest", table: "public.orders", column: "id", type: "bigint", rows: "1,284,391" },
                            { label: "striped", table: "public.order_line_items_archive_2023_q4_partitioned", column: "created_at", type: "timestamp with time zone", rows: "8,021,775", striped: true },
                            { label: "selected", table: "public.customers", column: "email", type: "varchar(320)", rows: "97,204", selected: true },
                            { label: "hover", table: "billing.invoices", column: "total_cents", type: "numeric(12,2)", rows: "412,880", striped: true, hover: true },
                            { label: "selected, striped", table: "billing.payment_attempts", column: "status", type: "text", rows: "2,004,118", selected: true, striped: true },
                            { label: "disabled", table: "inventory.stock_levels", column: "sku", type: "char(12)", rows: "18,230", disabled: true }
                        ]
                        DataTableRow {
                            required property var modelData
                            objectName: modelData.hover ? "hoverRow" : ""
                            width: rows.width
                            isSelected: !!modelData.selected
                            isStriped: !!modelData.striped
                            enabled: !modelData.disabled
                            TableCellText { width: root.widths[0]; text: modelData.table; kind: ColumnKind.Identifier }
                            ColumnCell { width: root.widths[1]; name: modelData.column; type: modelData.type }
                            TableCellText { width: root.widths[2]; text: modelData.rows; kind: ColumnKind.Numeric; horizontalAlignment: Text.AlignRight }
                            Item {
                                width: root.widths[3]; height: parent.height
                                property string accessibleText: modelData.label
                                StatusPill {
                                    anchors.verticalCenter: parent.verticalCenter
                                    title: modelData.label
                                    role: modelData.selected ? StatusRole.Accent : (modelData.disabled ? StatusRole.Neutral : StatusRole.Ok)
                                }
                            }
                        }
                    }
                    Item { width: 1; height: Theme.metrics.space5 }
                    DataTableHeader { width: parent.width; columns: [] }
                    DataTableRow {
                        width: rows.width
                        TableCellText { width: 300; text: "Tertiary text with a danger tint"; emphasis: CellEmphasis.Tertiary; tint: Theme.palette.danger.solid; tinted: true }
                        TableCellText { width: 160; text: "secondary"; emphasis: CellEmphasis.Secondary }
                        TableCellText { width: 120; text: "tertiary"; emphasis: CellEmphasis.Tertiary }
                    }
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 340
            Surface { anchors.fill: parent }
            DataTable {
                id: table
                anchors.fill: parent
                anchors.bottomMargin: Theme.metrics.space4
                topRadius: Theme.metrics.radiusLarge
                model: root.runs
                selectedRow: 2
                accessibleName: "Comparison tables"
                columns: [
                    TableKit.column({ title: "Table", kind: ColumnKind.Identifier, role: "table" }),
                    TableKit.column({ title: "Rows", width: 100, kind: ColumnKind.Numeric, role: "rows" }),
                    TableKit.column({ title: "Differing", width: 90, kind: ColumnKind.Numeric, role: "differing" }),
                    TableKit.column({ title: "State", width: 120, kind: ColumnKind.Control, role: "state" }),
                    TableKit.column({ title: "Checked", width: 110, role: "checked", emphasis: CellEmphasis.Secondary }),
                    TableKit.column({ title: "Run", width: 130, kind: ColumnKind.Identifier, role: "run", emphasis: CellEmphasis.Tertiary })
                ]
                controls: ({ state: stateCell })
                Component {
                    id: stateCell
                    StatusPill {
                        property var value
                        property string accessibleText: value
                        title: value
                        role: value === "Drift" ? StatusRole.Warn : value === "Failed" ? StatusRole.Danger
                            : value === "Running" ? StatusRole.Info : StatusRole.Ok
                    }
                }
            }
        }
    }
}
)qml";

} // namespace

// Loads the gallery once, puts the pointer on the hover row, then changes only the theme between
// pictures, so the pointer, the selection and the data are the same in each of them.
TEST(TableRenders, EveryStateForThreeAccentsLightAndDark)
{
    QmlFixture fixture;
    RunsModel runs;
    // The key must be the name of the root item's property, runs. The model is handed over as a
    // QObject pointer, and its role names do the rest on the QML side.
    QQuickItem* root = fixture.load(tableGallery, {980, 720}, {{"runs", QVariant::fromValue(static_cast<QObject*>(&runs))}});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    // This picture is thrown away. The row's size and scene position are read below, and layouts
    // place their items only once they are polished for a frame.
    fixture.grab();
    QQuickItem* hover = nullptr;
    // Only the row whose data says hover gets this name, while its siblings get an empty one, so a
    // single match is expected. With several, the last would win.
    for (QQuickItem* item : descendants(root))
        if (item->objectName() == QLatin1String("hoverRow"))
            hover = item;
    ASSERT_NE(hover, nullptr);
    // A point 40 units in from the right edge and halfway down the row, turned into scene
    // coordinates because the mouse events below are sent to the window.
    const QPointF inside = hover->mapToScene(QPointF(hover->width() - 40, hover->height() / 2));
    // Starts in the corner, inside the gallery's outer margin and so off every row, which makes
    // the second move a real entry into the hover row.
    QTest::mouseMove(&fixture.window(), QPoint(4, 4));
    QTest::mouseMove(&fixture.window(), inside.toPoint());
    // Stops before anything is saved if the row did not notice the pointer, as the hover state
    // would then be missing from the pictures. The message gives the point that was tried.
    ASSERT_TRUE(hover->property("hovering").toBool()) << inside.x() << "," << inside.y();
    // Each accent is drawn in light and in dark under its own file name, made of both raw values,
    // so no picture overwrites another. Both preferences force an appearance, which keeps the
    // system's setting out of the result.
    for (Accent accent : renderAccents)
        for (AppearancePreference appearance : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({accent, appearance, Ambience::flare});
            saveRender(fixture.grab(), QStringLiteral("table-%1-%2").arg(rawValue(accent), rawValue(appearance)));
        }
}
