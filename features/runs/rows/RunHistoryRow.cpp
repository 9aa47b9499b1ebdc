/*
 * Turns clicks and hovering on a history row into signals and cell help. The subclass says which
 * column lies under the pointer and what its help is; the hover handlers pass the column to
 * hoverHelp, which alone creates, places, shows and hides the tip. helpColumn_ remembers the last
 * column, with -1 for none.
 */
#include "features/runs/rows/RunHistoryRow.h"

#include "design/kit/KitItems.h"
#include "design/kit/RowLook.h"

#include <QHoverEvent>
#include <QQmlEngine>

namespace pindrel {

RunHistoryRow::RunHistoryRow(QQuickItem* parent) : ModelRow(parent)
{
    // runID is pure virtual, so it is called when the row is activated and not during
    // construction.
    connect(this, &RowChrome::activated, this, [this] { emit open(runID()); });
}

void RunHistoryRow::act(bool canStop)
{
    if (canStop)
        emit stop(runID());
    else
        emit remove(runID());
}

QString RunHistoryRow::actionSymbol(bool canStop)
{
    return canStop ? QStringLiteral("stop.circle") : QStringLiteral("trash");
}

void RunHistoryRow::hoverHelp(int column)
{
    // Stored even when the column has no help, so that moves inside the same column do no further
    // work.
    helpColumn_ = column;
    const QString help = column < 0 ? QString() : columnHelp(column);
    QQmlEngine* engine = qmlEngine(this);
    if (help.isEmpty() || !engine || !rowLook()) {
        // Called by name, since the tip is held only as a QQuickItem, which has no show or hide of
        // its own.
        if (tip_)
            QMetaObject::invokeMethod(tip_, "hide");
        return;
    }
    if (!tip_)
        tip_ = makeKitItem(*engine, toolTipAnchor, *this, [](QQuickItem&) {});
    if (!tip_)
        return;
    // Laid over the cell at full row height, in the row's own coordinates.
    tip_->setPosition({rowLook()->left(column), 0});
    tip_->setSize({rowLook()->columnWidth(column), height()});
    QMetaObject::invokeMethod(tip_, "show", Q_ARG(QString, help));
}

void RunHistoryRow::hoverEnterEvent(QHoverEvent* event)
{
    ModelRow::hoverEnterEvent(event);
    hoverHelp(helpColumnAt(event->position().x()));
}

void RunHistoryRow::hoverMoveEvent(QHoverEvent* event)
{
    // Moves come in great numbers; the tip is touched only when the pointer crosses into another
    // column.
    if (const int column = helpColumnAt(event->position().x()); column != helpColumn_)
        hoverHelp(column);
    event->ignore();
}

void RunHistoryRow::hoverLeaveEvent(QHoverEvent* event)
{
    ModelRow::hoverLeaveEvent(event);
    hoverHelp(-1);
}

void RunHistoryRow::itemChange(ItemChange change, const ItemChangeData& value)
{
    ModelRow::itemChange(change, value);
    // A hidden row hears no leave, so its tip goes with it.
    if (change == ItemVisibleHasChanged && !isVisible() && helpColumn_ >= 0)
        hoverHelp(-1);
}

} // namespace pindrel
