/*
 * Places a row's child items side by side in the polish step and composes what a screen reader
 * says for them. Cells that are added, removed, resized, shown or hidden ask for a polish, and
 * updatePolish then sets their x and the row's implicit width. listening_ follows the kit's
 * accessibility state: while it is false the cells' texts are neither read nor followed, and
 * listen() rewires the cells when it flips.
 */
#include "design/kit/CellsRow.h"

#include "design/kit/TableKit.h"
#include "design/kit/TableStyle.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>

namespace pindrel {
namespace {

const Metrics& metricsOf(const ThemeProvider* theme) { return theme ? theme->theme().metrics : Theme::preview().metrics; }

/// A cell a Row would place: shown and of some size.
bool placed(const QQuickItem* cell) { return cell->isVisible() && cell->width() > 0 && cell->height() > 0; }

} // namespace

CellsRow::CellsRow(QQuickItem* parent) : RowChrome(parent) {}

void CellsRow::classBegin()
{
    RowChrome::classBegin();
    // The row's height is known before the caller's bindings read it.
    setOwnHeight(Theme::preview().metrics.rowHeight);
    if (QQmlEngine* engine = qmlEngine(this)) {
        setOwnHeight(metricsOf(ThemeProvider::of(*engine)).rowHeight);
        kit_ = TableKit::of(*engine);
    }
}

void CellsRow::componentComplete()
{
    RowChrome::componentComplete();
    setOwnHeight(metricsOf(theme()).rowHeight);
    if (kit_) {
        connect(kit_, qOverload<>(&TableKit::accessibilityActiveChanged), this, &CellsRow::listen);
        listen();
    }
    // Run at once, so that the cells are in place and the implicit width is known at completion,
    // not a polish later.
    updatePolish();
}

// The row owns its height while the implicit height still equals what it last set. If it set 28
// and a caller makes that 40, later theme changes leave the 40 alone.
void CellsRow::setOwnHeight(qreal height)
{
    // A row the caller made taller (for a control it holds) keeps the caller's height.
    if (ownHeight_ >= 0 && implicitHeight() != ownHeight_)
        return;
    ownHeight_ = height;
    setImplicitHeight(height);
}

void CellsRow::themeChanged()
{
    setOwnHeight(metricsOf(theme()).rowHeight);
    polish();
}

void CellsRow::setLeadingInset(qreal inset)
{
    if (inset == leadingInset_)
        return;
    leadingInset_ = inset;
    emit leadingInsetChanged();
    polish();
}

void CellsRow::itemChange(ItemChange change, const ItemChangeData& value)
{
    RowChrome::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // A removed cell may live on under another parent; its changes must no longer lay out this
        // row.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
        if (listening_)
            emit accessibleNameChanged();
    }
}

void CellsRow::watch(QQuickItem* cell)
{
    connect(cell, &QQuickItem::widthChanged, this, &QQuickItem::polish);
    // Height counts too, since a cell of zero height is skipped in the layout. x is not followed,
    // so placing the cells asks for no further polish.
    connect(cell, &QQuickItem::heightChanged, this, &QQuickItem::polish);
    connect(cell, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    if (!listening_)
        return;
    connect(cell, &QQuickItem::visibleChanged, this, &CellsRow::accessibleNameChanged);
    const QMetaObject* type = cell->metaObject();
    if (const int index = type->indexOfProperty("accessibleText"); index >= 0) {
        static const QMetaMethod nameChanged =
            staticMetaObject.method(staticMetaObject.indexOfSignal("accessibleNameChanged()"));
        if (const QMetaMethod notify = type->property(index).notifySignal(); notify.isValid())
            connect(cell, notify, this, nameChanged);
    }
}

void CellsRow::listen()
{
    // The cells' texts are followed only while a screen reader listens.
    const bool listening = kit_ && kit_->accessibilityActive();
    if (listening == listening_)
        return;
    listening_ = listening;
    for (QQuickItem* cell : childItems()) {
        // This drops the size connections as well and watch() makes them again; without it each
        // flip would add a second set.
        disconnect(cell, nullptr, this, nullptr);
        watch(cell);
    }
    // The name was read as empty while the cells came in, also by a row made while a reader already listens.
    emit accessibleNameChanged();
}

QString CellsRow::accessibleName() const
{
    // An empty given name still counts as given, so it replaces the cells' texts too.
    if (givenName_)
        return *givenName_;
    if (!listening_)
        return {};
    QStringList texts;
    for (const QQuickItem* cell : childItems()) {
        if (!cell->isVisible())
            continue;
        const QVariant text = cell->property("accessibleText");
        if (text.isValid())
            texts << text.toString();
    }
    return rowAccessibleName(texts);
}

void CellsRow::setAccessibleName(const QString& name)
{
    if (givenName_ && *givenName_ == name)
        return;
    givenName_ = name;
    emit accessibleNameChanged();
}

void CellsRow::updatePolish()
{
    const Metrics& metrics = metricsOf(theme());
    // With space5 at 10, no inset and cells 50 and 30 wide, the cells sit at 10 and 70 and the
    // implicit width is 110; an inset of 20 moves the first cell to 40.
    const qreal start = metrics.space5 + (leadingInset_ > 0 ? leadingInset_ + metrics.space5 : 0);
    qreal x = start;
    bool any = false;
    for (QQuickItem* cell : childItems()) {
        if (!placed(cell))
            continue;
        cell->setX(x);
        x += cell->width() + metrics.space5;
        any = true;
    }
    const qreal content = any ? x - metrics.space5 : start;
    setImplicitWidth(content + metrics.space5);
}

} // namespace pindrel
