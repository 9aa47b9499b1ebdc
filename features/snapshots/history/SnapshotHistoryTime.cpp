/*
 * Shows how long a run took, with a pause mark after the text for an interrupted run and a tooltip
 * on hover. The text item is made at completion; the mark, the tooltip and the accessibility
 * object are made only when first needed and then kept for later runs. Because of that, the
 * methods here test these pointers before use. Width flows from the table's column to the cell,
 * from there to the text, and finally to the mark's position.
 */
#include "features/snapshots/history/SnapshotHistoryTime.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "design/kit/RecordRow.h"
#include "design/kit/TableCellText.h"
#include "features/snapshots/history/SnapshotRunRows.h"

#include <QQmlEngine>

#include <cmath>

namespace pindrel {
namespace {

// The size of 11 has to fit in the markRoom of 20, which leaves 9 for the gap before the mark.
const QByteArray markQml = "import Pindrel.Design\n"
                           "SymbolIcon { name: \"pause.circle.fill\"; size: 11; color: Theme.palette.warn.solid }\n";

/// The room the mark keeps at the cell's end.
constexpr double markRoom = 20;

} // namespace

SnapshotHistoryTime::SnapshotHistoryTime(QQuickItem* parent) : QQuickItem(parent)
{
    // Qt Quick delivers hover enter and leave only to items that ask for them.
    setAcceptHoverEvents(true);
}

void SnapshotHistoryTime::setValue(const QVariant& value)
{
    const SnapshotTookCell cell = value.value<SnapshotTookCell>();
    if (cell == cell_)
        return;
    cell_ = cell;
    show();
    emit valueChanged();
}

void SnapshotHistoryTime::componentComplete()
{
    QQuickItem::componentComplete();
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, [this] {
            // A new theme can change both the row height and the space3 gap that placeMark uses.
            setImplicitHeight(theme_->theme().metrics.rowHeight);
            placeMark();
        });
    setImplicitHeight(theme_ ? theme_->theme().metrics.rowHeight : Theme::preview().metrics.rowHeight);
    // A table's row is the cell's parent while it is made; its table knows the column's width.
    if (auto* row = qobject_cast<RecordRow*>(parentItem()))
        table_ = row->table();
    if (table_) {
        // Column widths can change after the row is made, and a screen reader can start later, so
        // both are followed.
        connect(table_, &RecordTable::layoutChanged, this, &SnapshotHistoryTime::fitColumn);
        connect(table_, qOverload<>(&RecordTable::accessibilityActiveChanged), this, &SnapshotHistoryTime::nameForReaders);
    }
    // Run before the text item is made, so that its first width already comes from the column.
    fitColumn();
    text_ = makeKitObject<TableCellText>(*engine, *this, [this](TableCellText& text) {
        text.setWidth(std::max(0.0, width() - markRoom));
        text.setText(cell_.text);
    });
    // The mark sits right after the words, so it moves whenever their measured width changes.
    connect(text_, &TableCellText::contentWidthChanged, this, &SnapshotHistoryTime::placeMark);
    show();
}

// Brings text, accessible name and mark in line with cell_. Does nothing before completion;
// componentComplete calls it at its end to catch up with a value set earlier.
void SnapshotHistoryTime::show()
{
    if (!isComponentComplete())
        return;
    if (text_)
        text_->setText(cell_.text);
    nameForReaders();
    // Most runs were never interrupted: the mark is made only for those that were.
    if (cell_.interrupted && !mark_)
        if (QQmlEngine* engine = qmlEngine(this))
            mark_ = makeKitItem(*engine, markQml, *this, [](QQuickItem&) {});
    // A reused row may go from an interrupted run to an ordinary one, so an existing mark is
    // hidden rather than destroyed.
    if (mark_)
        mark_->setVisible(cell_.interrupted);
    placeMark();
}

void SnapshotHistoryTime::nameForReaders()
{
    // Every row holds a time: its accessibility object is made only once a reader listens.
    if (!accessible_) {
        // Inside a table its flag decides; a cell without one asks Qt directly. Once made, the
        // object is updated for each new value without asking again.
        const bool listening = table_ ? table_->accessibilityActive() : QAccessible::isActive();
        if (!isComponentComplete() || !listening || !(accessible_ = accessibleAttached(*this)))
            return;
        writeKitProperty(accessible_, "role", QVariant::fromValue(QAccessible::StaticText));
    }
    writeKitProperty(accessible_, "name", cell_.text);
    writeKitProperty(accessible_, "description", cell_.help);
}

/// The cell fills the column that shows the history's `tookCell` role.
void SnapshotHistoryTime::fitColumn()
{
    // Outside a table the width is left to whoever placed the cell.
    if (!table_)
        return;
    for (const ColumnLook& look : table_->looks())
        if (look.role == SnapshotRunRows::TookCellRole) {
            setWidth(look.width);
            return;
        }
}

void SnapshotHistoryTime::placeMark()
{
    if (!mark_ || !text_)
        return;
    const double space = theme_ ? theme_->theme().metrics.space3 : Theme::preview().metrics.space3;
    // The mark follows the text but stays in its reserved room. In a cell 100 wide the text gets
    // 80; with a gap of 8, words measuring 41.3 put the mark at 42 + 2 + 8 = 52, and words
    // measuring 95 are capped at 80, giving 88.
    mark_->setX(std::min(std::ceil(text_->contentWidth()) + 2, text_->width()) + space);
    mark_->setY((height() - mark_->height()) / 2);
}

void SnapshotHistoryTime::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A cell narrower than markRoom gives the text a width of 0, not a negative one.
    if (text_ && newGeometry.width() != oldGeometry.width())
        text_->setWidth(std::max(0.0, newGeometry.width() - markRoom));
    if (tip_)
        tip_->setSize(newGeometry.size());
    placeMark();
}

void SnapshotHistoryTime::hoverEnterEvent(QHoverEvent* event)
{
    // Remembered so that itemChange can tell whether a tooltip may still be open when the cell is
    // hidden.
    hovering_ = true;
    showTip(true);
    // The row under the cell keeps its hover.
    event->ignore();
}

void SnapshotHistoryTime::hoverLeaveEvent(QHoverEvent* event)
{
    hovering_ = false;
    showTip(false);
    event->ignore();
}

void SnapshotHistoryTime::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // A hidden cell hears no leave.
    if (change == ItemVisibleHasChanged && !isVisible() && hovering_) {
        hovering_ = false;
        showTip(false);
    }
}

void SnapshotHistoryTime::showTip(bool shown)
{
    // A run without help text takes the hiding path even on hover, which also closes a tooltip
    // left from an earlier run.
    if (!shown || cell_.help.isEmpty()) {
        if (tip_)
            QMetaObject::invokeMethod(tip_, "hide");
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    // Made at the first hover that has something to say, and given the cell's size here;
    // geometryChange keeps that size current afterwards.
    if (!tip_)
        tip_ = makeKitItem(*engine, toolTipAnchor, *this, [this](QQuickItem& tip) { tip.setSize(size()); });
    if (tip_)
        QMetaObject::invokeMethod(tip_, "show", Q_ARG(QString, cell_.help));
}

} // namespace pindrel
