/*
 * Keeps a table row in step with the model it shows, the look it is drawn with and any listening
 * screen reader. A new index, changed data, a reset or a reordering calls the subclass's `refill`
 * at once, while inserted, removed or moved rows ask for a polish, which Qt runs once before the
 * next frame however many arrive. Accessibility goes through `showToReaders`, which does nothing
 * until `listenForReaders` has found a kit with a reader active.
 */
#include "design/kit/ModelRow.h"

#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "design/kit/RowLook.h"
#include "design/kit/TableKit.h"
#include "design/kit/TableStyle.h"

#include <QAbstractItemModel>
#include <QQmlEngine>

namespace pindrel {

ModelRow::ModelRow(QQuickItem* parent) : RowChrome(parent) {}

void ModelRow::setIndex(int index)
{
    // Read even when the index is the one it had: a row taken back from the pool may show another item there.
    const bool moved = index != index_;
    index_ = index;
    if (moved)
        emit indexChanged();
    refill();
}

void ModelRow::watch(QAbstractItemModel* model, Moves moves)
{
    // Without this a row given another model would go on refilling for the old one. It drops every
    // connection from that model to this row.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        // Both ends of the range are included: a change from row 2 to row 5 refills a row at index
        // 5.
        if (index_ >= first.row() && index_ <= last.row())
            refill();
    });
    connect(model, &QAbstractItemModel::modelReset, this, &ModelRow::refill);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ModelRow::refill);
    // The list hands a row that moves its new index; one left at the index it had is read before the frame.
    if (moves == Moves::none)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &QQuickItem::polish);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QQuickItem::polish);
    if (moves == Moves::insertedRemovedMoved)
        connect(model, &QAbstractItemModel::rowsMoved, this, &QQuickItem::polish);
}

void ModelRow::follow(RowLook* look)
{
    if (look_)
        disconnect(look_, nullptr, this, nullptr);
    look_ = look;
    if (look)
        connect(look, &RowLook::changed, this, &ModelRow::relook);
}

void ModelRow::listenForReaders()
{
    QQmlEngine* engine = qmlEngine(this);
    // A kit already found means the connection below exists, and a second one would announce
    // twice. Without an engine nothing is stored, so a later call can still succeed.
    if (kit_ || !engine)
        return;
    kit_ = TableKit::of(*engine);
    if (kit_)
        connect(kit_, qOverload<>(&TableKit::accessibilityActiveChanged), this, [this] {
            // Sent when readers stop listening too, since the name then becomes empty.
            emit accessibleNameChanged();
            showToReaders();
        });
}

bool ModelRow::readersListen() const { return kit_ && kit_->accessibilityActive(); }

QString ModelRow::accessibleName() const { return readersListen() ? rowAccessibleName(cellsForReaders()) : QString(); }

void ModelRow::showToReaders()
{
    if (!readersListen())
        return;
    // Once the object exists, only the name is written here; the connection made with it keeps the
    // selection up to date. If no object could be made, `readers_` stays null and the next call
    // tries again.
    if (readers_) {
        writeKitProperty(readers_, "name", accessibleName());
    } else if ((readers_ = accessibleAttached(*this))) {
        writeKitProperty(readers_, "role", QVariant::fromValue(QAccessible::Row));
        writeKitProperty(readers_, "name", accessibleName());
        writeKitProperty(readers_, "selected", isSelected());
        writeKitProperty(readers_, "selectable", true);
        connect(this, &RowChrome::isSelectedChanged, this, [this] { writeKitProperty(readers_, "selected", isSelected()); });
    }
    showPartsToReaders();
}

} // namespace pindrel
