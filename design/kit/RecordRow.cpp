/*
 * Shows one record of a `RecordTable` as a line of cells, each a text line or a control made from
 * its column's component. `rebuild` makes the cells, `restyle` fits them to changed columns and
 * `refill` reads values into them; signals from the table choose between the three. `cells_` runs
 * parallel to the table's `looks()`, so one column number indexes both. While their sizes differ,
 * `restyle` and `refill` leave the cells alone until `rebuild` has run. Name and selection changes
 * end in `nameForReaders`, which writes them to the accessibility object.
 */
#include "design/kit/RecordRow.h"

#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "design/kit/TableStyle.h"

#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>

namespace pindrel {
namespace {

/// The text item's properties a row writes, looked up once per item type.
struct TextProperties {
    const QMetaObject* type = nullptr;
    QMetaProperty font;
    QMetaProperty color;
    QMetaProperty alignment;
};

const TextProperties& textProperties(const QObject& item)
{
    // Holds one type at a time: an item of another type replaces the entry, so the properties
    // returned belong to the type asked about.
    static TextProperties cached;
    const QMetaObject* type = item.metaObject();
    if (cached.type != type) {
        const auto find = [type](const char* name) { return type->property(type->indexOfProperty(name)); };
        cached = {type, find("font"), find("color"), find("horizontalAlignment")};
    }
    return cached;
}

/// Controls take `value` and `row` only when they declare them.
void setIfDeclared(QObject& item, const char* name, const QVariant& value)
{
    // `QObject::setProperty` would add a dynamic property where none is declared; looking up the
    // index first avoids that.
    const QMetaObject* type = item.metaObject();
    if (const int index = type->indexOfProperty(name); index >= 0)
        type->property(index).write(&item, value);
}

LineFont lineFont(const ColumnLook& look) { return {look.font, look.metrics, look.drawsAsMeasured}; }

QString cellText(const QVariant& value)
{
    // A null number would otherwise turn into "0" and look like a real value.
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

/// Whether Tab stops at `item` or at an item below it.
bool holdsTabStop(const QQuickItem& item)
{
    if (item.activeFocusOnTab())
        return true;
    const QList<QQuickItem*> children = item.childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return holdsTabStop(*child); });
}

/// Starts making an item from `component` as a child of `row`; the caller completes it.
QQuickItem* beginItem(QQmlComponent& component, QQuickItem& row)
{
    QObject* object = component.beginCreate(component.creationContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    // A component that makes something other than an item still has to finish the creation it
    // began before the object is deleted.
    if (!item) {
        if (object)
            component.completeCreate();
        delete object;
        return nullptr;
    }
    // The first parent owns the item and deletes it with the row; the second makes it appear
    // inside the row.
    item->setParent(&row);
    item->setParentItem(&row);
    return item;
}

} // namespace

RecordRow::RecordRow(QQuickItem* parent) : RowChrome(parent)
{
    // `index_` is read when the signal fires, so a reused row reports the record it shows at that
    // moment.
    connect(this, &RowChrome::activated, this, [this] {
        if (table_)
            emit table_->activated(index_);
    });
    connect(this, &RecordRow::accessibleNameChanged, this, &RecordRow::nameForReaders);
    connect(this, &RowChrome::isSelectedChanged, this, &RecordRow::nameForReaders);
}

void RecordRow::setTable(RecordTable* table)
{
    if (table == table_)
        return;
    if (table_)
        disconnect(table_, nullptr, this, nullptr);
    table_ = table;
    if (table) {
        connect(table, &RecordTable::cellsChanged, this, &RecordRow::rebuild);
        connect(table, &RecordTable::layoutChanged, this, &RecordRow::restyle);
        connect(table, &RecordTable::recordsChanged, this, &RecordRow::refill);
        connect(table, &RecordTable::selectedRowChanged, this, &RecordRow::updateFlags);
        connect(table, &RecordTable::stripedChanged, this, &RecordRow::updateFlags);
        // When a reader starts or stops listening, this signal leads on to `nameForReaders`, which
        // makes the accessibility object if it is needed.
        connect(table, qOverload<>(&RecordTable::accessibilityActiveChanged), this, &RecordRow::accessibleNameChanged);
    }
    emit tableChanged();
    // Before completion nothing is built; `componentComplete` does it then.
    if (isComponentComplete())
        rebuild();
}

void RecordRow::setIndex(int index)
{
    if (index == index_)
        return;
    index_ = index;
    emit indexChanged();
    updateFlags();
    for (Cell& cell : cells_)
        if (cell.control && cell.item)
            setIfDeclared(*cell.item, "row", index_);
    // The range is the row itself and the empty role list stands for all roles, so every cell is
    // read again for the new record.
    refill(index, index, {});
    emit accessibleNameChanged();
}

void RecordRow::componentComplete()
{
    // The base goes first because `rebuild` and `nameForReaders` hold back until the component is
    // complete. `setTable` then rebuilds by itself, hence the two branches below.
    RowChrome::componentComplete();
    // A list's row finds its table above it, so that the row's document holds no binding.
    if (RecordTable* found = table_ ? nullptr : enclosingTable(*this))
        setTable(found);
    else
        rebuild();
    nameForReaders();
}

void RecordRow::nameForReaders()
{
    // Most sessions have no reader: a long list's rows make no accessibility object until one listens.
    if (!accessible_) {
        // The object is made by the last condition, so none exists unless the others hold. Role
        // and selectability are written that one time, name and selection on every later call too.
        if (!isComponentComplete() || !table_ || !table_->accessibilityActive() || !(accessible_ = accessibleAttached(*this)))
            return;
        writeKitProperty(accessible_, "role", QVariant::fromValue(QAccessible::Row));
        writeKitProperty(accessible_, "selectable", true);
    }
    writeKitProperty(accessible_, "name", accessibleName());
    writeKitProperty(accessible_, "selected", isSelected());
}

void RecordRow::updateFlags()
{
    if (!table_)
        return;
    // A row without an index is not selected, even if the table uses the same negative number for
    // no selection. Stripes fall on odd indexes: 1, 3, 5.
    setSelected(index_ >= 0 && index_ == table_->selectedRow());
    setStriped(table_->striped() && index_ % 2 == 1);
}

void RecordRow::rebuild()
{
    // The old items go even when there is no table to build from, which leaves the row empty.
    for (Cell& cell : cells_)
        delete cell.item.data();
    cells_.clear();
    if (!table_ || !isComponentComplete())
        return;
    updateFlags();
    // Comes before the cells because `placeControl` centres by the row's height.
    fitToTable();
    const std::vector<ColumnLook>& looks = table_->looks();
    // Sized in one go, so that the references to cells taken in the loop stay valid.
    cells_.resize(looks.size());
    for (size_t i = 0; i < looks.size(); ++i) {
        const ColumnLook& look = looks[i];
        Cell& cell = cells_[i];
        const QVariant value = table_->value(index_, int(i));
        cell.text = cellText(value);
        cell.value = value;
        cell.control = look.control != nullptr;
        // Everything is in place before the item completes, so that it lays itself out once.
        if (!cell.control) {
            // The setup function stores the item first, since `styleText` writes to it; `false`
            // says that the item is still being made.
            if (QQmlEngine* engine = qmlEngine(this))
                makeTextLine(*engine, TextLine::plain, *this, [&](QQuickItem& text) {
                    cell.item = &text;
                    styleText(cell, look, false);
                });
            if (cell.item)
                cell.fit.settle(*cell.item, look.width, look.metrics);
            continue;
        }
        // A control that cannot be made leaves a cell with its value and text but no item, so the
        // other methods check `item` before using it.
        if (!(cell.item = beginItem(*look.control, *this)))
            continue;
        setIfDeclared(*cell.item, "value", value);
        setIfDeclared(*cell.item, "row", index_);
        look.control->completeCreate();
        // Looked for after completion, when the control's own children exist. The search is
        // skipped when the rows themselves take Tab.
        if (!table_->rowsTakeTab() && holdsTabStop(*cell.item))
            table_->noteTabStop();
        // The column number is captured, not the cell, and `placeControl` checks it against the
        // current columns. The connections end when `rebuild` deletes the item.
        connect(cell.item, &QQuickItem::widthChanged, this, [this, i] { placeControl(i); });
        connect(cell.item, &QQuickItem::heightChanged, this, [this, i] { placeControl(i); });
        placeControl(i);
    }
    emit accessibleNameChanged();
}

void RecordRow::fitToTable()
{
    setWidth(table_->width());
    setHeight(table_->rowHeight());
    setImplicitHeight(table_->rowHeight());
}

// Needs both `table_` and `cell.item` to be set; the callers see to that.
void RecordRow::styleText(Cell& cell, const ColumnLook& look, bool made)
{
    const TextProperties& p = textProperties(*cell.item);
    cell.item->setX(look.x);
    cell.item->setWidth(look.width);
    cell.item->setHeight(table_->rowHeight());
    p.font.write(cell.item, look.font);
    p.color.write(cell.item, look.colour);
    // The text item has an alignment enum of its own with Qt's values, so the plain number is
    // written.
    p.alignment.write(cell.item, int(look.alignment));
    cell.fit.show(*cell.item, cell.text, look.width, lineFont(look), made);
}

void RecordRow::restyle()
{
    // Cells of other columns wait for `cellsChanged`.
    if (!table_ || cells_.size() != table_->looks().size())
        return;
    fitToTable();
    const std::vector<ColumnLook>& looks = table_->looks();
    for (size_t i = 0; i < looks.size(); ++i) {
        Cell& cell = cells_[i];
        if (!cell.item)
            continue;
        if (cell.control)
            placeControl(i);
        else
            styleText(cell, looks[i]);
    }
}

void RecordRow::placeControl(size_t column)
{
    if (!table_ || column >= cells_.size() || column >= table_->looks().size() || !cells_[column].item)
        return;
    const ColumnLook& look = table_->looks()[column];
    QQuickItem* item = cells_[column].item;
    // A right-aligned control ends at the column's right edge: with x 100, width 80 and a control
    // 30 wide it starts at 150. Other alignments start at the column's left edge.
    item->setX(look.alignment == Qt::AlignRight ? look.x + look.width - item->width() : look.x);
    item->setY((height() - item->height()) / 2);
}

// `first` and `last` are both included. A row outside the range returns before it reads anything
// from the table.
void RecordRow::refill(int first, int last, const QList<int>& roles)
{
    if (!table_ || index_ < first || index_ > last || cells_.size() != table_->looks().size())
        return;
    const std::vector<ColumnLook>& looks = table_->looks();
    bool changed = false;
    for (size_t i = 0; i < cells_.size(); ++i) {
        // A record's other roles moved: this cell still shows what it did.
        if (!roles.isEmpty() && !roles.contains(looks[i].role))
            continue;
        // `fill` stands before `||` so that it always runs; the other way round, the first changed
        // cell would keep the later ones from being filled.
        changed = fill(i, table_->value(index_, int(i))) || changed;
    }
    if (changed)
        emit accessibleNameChanged();
}

// Returns whether the cell changed, which decides if `refill` announces a new name.
bool RecordRow::fill(size_t column, const QVariant& value)
{
    Cell& cell = cells_[column];
    if (cell.control) {
        // A fresh copy of the same value would only run the control's bindings again.
        if (value == cell.value)
            return false;
        cell.value = value;
        cell.text = cellText(value);
        if (cell.item)
            setIfDeclared(*cell.item, "value", value);
        return true;
    }
    // Text cells are compared by what they show: a number 2 replaced by the string "2" causes no
    // new layout.
    QString text = cellText(value);
    if (text == cell.text)
        return false;
    cell.text = std::move(text);
    const ColumnLook& look = table_->looks()[column];
    if (cell.item)
        cell.fit.show(*cell.item, cell.text, look.width, lineFont(look));
    return true;
}

QString RecordRow::accessibleName() const
{
    if (!table_ || !table_->accessibilityActive())
        return {};
    QStringList texts;
    for (const Cell& cell : cells_) {
        // A control may offer its own wording as `accessibleText`. Without that property the read
        // gives an invalid value and the cell's text is used.
        const QVariant spoken = cell.control && cell.item ? cell.item->property("accessibleText") : QVariant();
        texts << (spoken.isValid() ? spoken.toString() : cell.text);
    }
    return rowAccessibleName(texts);
}

QList<QQuickItem*> RecordRow::cellItems() const
{
    // Cells without an item add a null pointer, so that positions in the list still match columns.
    QList<QQuickItem*> items;
    for (const Cell& cell : cells_)
        items << cell.item.data();
    return items;
}

} // namespace pindrel
