/*
 * Works out a table's column positions, widths, fonts, colours and model roles in one place, and
 * tells rows and header by signal when to read them again. Setters store their value and most go
 * through `relayout`, which does nothing until the component is complete and the first polish has
 * set `laidOut_`. Changes in the model become `recordsChanged`, upon which `value` gives the new
 * data by the resolved roles. Separately, once a row notes a Tab stop, the table watches its
 * list's focus and its window's key presses until the keyboard comes.
 */
#include "design/kit/RecordTable.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/ColumnWidths.h"
#include "design/kit/FittedText.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/TableKit.h"
#include "design/kit/TableStyle.h"
#include "design/theme/Theme.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QQmlInfo>

namespace pindrel {

// The flag starts from the present state because the observer hears only of later changes.
RecordTable::RecordTable(QQuickItem* parent) : QQuickItem(parent), accessibilityActive_(readerListening())
{
    QAccessible::installActivationObserver(this);
}

RecordTable::~RecordTable()
{
    stopAwaitingKeyboard();
    // Qt keeps a plain pointer to the observer, so it must be withdrawn before the table is gone.
    QAccessible::removeActivationObserver(this);
}

void RecordTable::accessibilityActiveChanged(bool active)
{
    if (active == accessibilityActive_)
        return;
    accessibilityActive_ = active;
    emit accessibilityActiveChanged();
}

void RecordTable::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this))
        theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, [this] { relayout(); });
    // The columns are first laid out once the layouts above have sized the table, as the frame is polished: a
    // row made before then takes its cells once, at the table's width, not at a passing one and again.
    polish();
}

void RecordTable::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void RecordTable::setColumns(const QVariantList& columns)
{
    columnList_ = columns;
    columns_ = columnsFrom(columns);
    emit columnsChanged();
    // Cells are remade on request here, since `relayout` by itself compares only the controls and
    // would miss, say, a text column turned numeric.
    relayout(true);
}

void RecordTable::setModel(const QVariant& model)
{
    if (model == model_)
        return;
    if (itemModel_)
        disconnect(itemModel_, nullptr, this, nullptr);
    model_ = model;
    // A value that holds no item model leaves this null; every role then resolves to -1 and
    // `value` returns an invalid variant.
    itemModel_ = qobject_cast<QAbstractItemModel*>(model.value<QObject*>());
    missingRoles_.clear();
    if (QAbstractItemModel* m = itemModel_) {
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                    emit recordsChanged(topLeft.row(), bottomRight.row(), roles);
                });
        // Rows that move take their new records through their index; these catch the rest.
        connect(m, &QAbstractItemModel::modelReset, this, [this] {
            // A reset may bring other role names, so the roles are looked up again before the rows
            // are told to read by them.
            resolveRoles();
            allRecordsChanged();
        });
        connect(m, &QAbstractItemModel::layoutChanged, this, &RecordTable::allRecordsChanged);
        connect(m, &QAbstractItemModel::rowsInserted, this, &RecordTable::allRecordsChanged);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &RecordTable::allRecordsChanged);
        connect(m, &QAbstractItemModel::rowsMoved, this, &RecordTable::allRecordsChanged);
    }
    resolveRoles();
    emit modelChanged();
    allRecordsChanged();
}

void RecordTable::setLeadingInset(double inset)
{
    if (inset == leadingInset_)
        return;
    leadingInset_ = inset;
    emit leadingInsetChanged();
    relayout();
}

void RecordTable::setSelectedRow(int row)
{
    if (row == selectedRow_)
        return;
    selectedRow_ = row;
    emit selectedRowChanged();
}

void RecordTable::setStriped(bool striped)
{
    if (striped == striped_)
        return;
    striped_ = striped;
    emit stripedChanged();
}

void RecordTable::setControls(const QVariantMap& controls)
{
    controls_ = controls;
    emit controlsChanged();
    // Assigning an equal map still lays the columns out, but cells are remade only if some
    // column's component differs.
    relayout();
}

void RecordTable::noteTabStop()
{
    if (rowsTakeTab_ || tabStopNoted_)
        return;
    tabStopNoted_ = true;
    awaitKeyboard(window());
}

void RecordTable::updatePolish()
{
    QQuickItem::updatePolish();
    if (!laidOut_) {
        // Set first, as `relayout` returns early while it is false.
        laidOut_ = true;
        relayout();
    }
    // Catches a list that already had the focus when the Tab stop was noted: no focus change would
    // follow, so `awaitKeyboard` asks for this polish instead.
    if (tabStopNoted_ && !rowsTakeTab_ && view_ && view_->hasActiveFocus())
        keyboardCame();
}

void RecordTable::awaitKeyboard(QQuickWindow* in)
{
    if (!tabStopNoted_ || rowsTakeTab_)
        return;
    // The row beyond the view serves only the keyboard: most opens never Tab, so it waits for the focus to
    // come to the list, or for a Tab press in the window, which is heard before Qt moves the focus, so that
    // the row is there as the press walks on.
    if (!view_)
        for (QQuickItem* child : childItems())
            if (child->inherits("QQuickItemView")) {
                view_ = child;
                break;
            }
    // Connected once; a later call for another window moves only the event filter.
    if (view_ && !viewFocus_)
        viewFocus_ = connect(view_, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
            if (focused)
                keyboardCame();
        });
    // `in` is null when the table leaves its scene, which takes the filter off the old window and
    // watches none.
    if (in != keyWindow_) {
        if (keyWindow_)
            keyWindow_->removeEventFilter(this);
        keyWindow_ = in;
        if (keyWindow_)
            keyWindow_->installEventFilter(this);
    }
    // Told while the list makes its rows: it learns of it once it has made them, not in the midst.
    if (view_ && view_->hasActiveFocus())
        polish();
}

void RecordTable::stopAwaitingKeyboard()
{
    // Harmless when nothing was ever connected, so the destructor can call this in any state.
    disconnect(viewFocus_);
    if (keyWindow_)
        keyWindow_->removeEventFilter(this);
    keyWindow_ = nullptr;
}

void RecordTable::keyboardCame()
{
    if (rowsTakeTab_)
        return;
    // Happens once per table: `rowsTakeTab_` is not set back, so the watching ends for good before
    // the signal goes out.
    stopAwaitingKeyboard();
    rowsTakeTab_ = true;
    emit rowsTakeTabChanged();
}

bool RecordTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == keyWindow_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            keyboardCame();
    }
    // The press is only noticed, not consumed, so Tab still moves the focus as usual.
    return QQuickItem::eventFilter(watched, event);
}

void RecordTable::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        awaitKeyboard(value.window);
}

RecordTable* enclosingTable(const QQuickItem& item)
{
    // The search starts at the parent, so a table is not its own enclosing table.
    for (QQuickItem* above = item.parentItem(); above; above = above->parentItem())
        if (auto* table = qobject_cast<RecordTable*>(above))
            return table;
    return nullptr;
}

QList<qreal> RecordTable::columnWidths() const
{
    QList<qreal> widths;
    widths.reserve(qsizetype(looks_.size()));
    for (const ColumnLook& look : looks_)
        widths << look.width;
    return widths;
}

QVariant RecordTable::value(int row, int column) const
{
    const QAbstractItemModel* m = itemModel_;
    if (!m || column < 0 || size_t(column) >= looks_.size() || looks_[size_t(column)].role < 0)
        return {};
    // Table columns are roles, not model columns: the index is always in model column 0, and the
    // role picks the value.
    return m->data(m->index(row, 0), looks_[size_t(column)].role);
}

void RecordTable::resolveRoles()
{
    const QHash<int, QByteArray> names = itemModel_ ? itemModel_->roleNames() : QHash<int, QByteArray>();
    for (size_t i = 0; i < looks_.size() && i < columns_.size(); ++i) {
        const ColumnSpec& column = columns_[i];
        // A reverse lookup from name to role number, giving -1 for a name the model lacks. This
        // runs at each layout, so without `missingRoles_` every width change would repeat the
        // warning below.
        looks_[i].role = names.key(column.role.toUtf8(), -1);
        // A role the model lacks (a misspelt name) would only leave the column's cells empty: say so, once.
        if (itemModel_ && !column.role.isEmpty() && looks_[i].role < 0 && !missingRoles_.contains(column.role)) {
            missingRoles_.insert(column.role);
            qmlWarning(this) << "the column \"" << column.title << "\" shows the role \"" << column.role
                             << "\", which the table's model (" << itemModel_->metaObject()->className()
                             << ") does not have";
        }
    }
}

void RecordTable::relayout(bool remakeCells)
{
    if (!isComponentComplete() || !laidOut_)
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    metrics_ = theme.metrics;
    // Qualified because the member `columnWidths()` would otherwise hide the free function. The
    // loop below relies on one width per column.
    const std::vector<double> widths = pindrel::columnWidths(columns_, width(), leadingInset_, metrics_);
    // Kept to compare with the new controls at the end. `looks_` starts empty, so the first layout
    // of three columns compares no entries with three, even if all are null, and has the cells
    // made.
    std::vector<QQmlComponent*> controlsBefore;
    for (const ColumnLook& look : looks_)
        controlsBefore.push_back(look.control);
    looks_.assign(columns_.size(), {});
    // Were `space5` 8 and the inset 20, the first column would start at 8 + 20 + 8 = 36 and, if
    // 100 wide, the next at 36 + 100 + 8 = 144. With no inset the first starts at 8.
    double x = metrics_.space5 + (leadingInset_ > 0 ? leadingInset_ + metrics_.space5 : 0);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ColumnSpec& column = columns_[i];
        ColumnLook& look = looks_[i];
        look.kind = column.kind;
        look.x = x;
        look.width = widths[i];
        look.font = cellFont(column.kind, theme.type);
        look.metrics = QFontMetricsF(look.font);
        look.drawsAsMeasured = drawsAsMeasured(*this, look.font);
        look.colour = cellColor(column.emphasis, std::nullopt, theme.palette);
        look.alignment = column.kind == ColumnKind::numeric ? Qt::AlignRight : Qt::AlignLeft;
        // A control column whose role has no entry in `controls_` keeps a null component.
        if (column.kind == ColumnKind::control)
            look.control = qobject_cast<QQmlComponent*>(controls_.value(column.role).value<QObject*>());
        x += widths[i] + metrics_.space5;
    }
    // The `assign` above reset every role to -1, so they must be resolved before the signals send
    // rows to read values.
    resolveRoles();
    std::vector<QQmlComponent*> controlsNow;
    for (const ColumnLook& look : looks_)
        controlsNow.push_back(look.control);
    emit layoutChanged();
    // Rows made before the columns were known, or for other controls, make their cells anew.
    if (remakeCells || controlsNow != controlsBefore)
        emit cellsChanged();
}

} // namespace pindrel
