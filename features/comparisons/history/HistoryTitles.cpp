#include "features/comparisons/history/HistoryTitles.h"

#include "design/kit/ColumnSpec.h"
#include "design/kit/KitItems.h"
#include "design/kit/RowParts.h"
#include "design/kit/TableKit.h"

#include <QQmlEngine>

namespace pindrel {
namespace {

const QByteArray titleQml =
    "import QtQuick\nText { textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1 }\n";

} // namespace

HistoryTitles::HistoryTitles(QQuickItem* parent) : QQuickItem(parent) {}

void HistoryTitles::setLayout(HistoryLayout* layout)
{
    if (layout == layout_)
        return;
    if (layout_)
        disconnect(layout_, nullptr, this, nullptr);
    layout_ = layout;
    if (layout_)
        connect(layout_, &HistoryLayout::changed, this, &QQuickItem::polish);
    emit layoutChanged();
    polish();
}

void HistoryTitles::componentComplete()
{
    QQuickItem::componentComplete();
    // The titles wait for the first polish: a header made with its page is made before the page is laid out.
    polish();
}

void HistoryTitles::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        polish();
}

void HistoryTitles::updatePolish()
{
    if (made_ && layout_ && columnsFrom(layout_->columns()).size() != titles_.size()) {
        // Other columns: their titles are made anew.
        for (const std::unique_ptr<Title>& title : titles_)
            delete title->item;
        titles_.clear();
        made_ = false;
    }
    make();
    place();
}

void HistoryTitles::make()
{
    QQmlEngine* engine = qmlEngine(this);
    if (made_ || !layout_ || !engine || !isComponentComplete())
        return;
    made_ = true;
    const Theme& theme = layout_->theme();
    for (const ColumnSpec& column : columnsFrom(layout_->columns())) {
        const int index = int(titles_.size());
        auto title = std::make_unique<Title>();
        // Each title gets its look, frame and text before it completes, so that it lays its text out once.
        title->item = makeKitItem(*engine, titleQml, *this, [&](QQuickItem& item) {
            writeKitProperty(&item, "font", theme.type.micro);
            writeKitProperty(&item, "color", theme.palette.textTertiary);
            writeKitProperty(&item, "horizontalAlignment", int(titleAlignment(column.kind) & Qt::AlignHorizontal_Mask));
            item.setX(layout_->left(index));
            item.setWidth(layout_->columnWidth(index));
            writeKitProperty(&item, "text", column.title);
        });
        if (title->item)
            title->naming.complete(*title->item, QAccessible::ColumnHeader, column.title);
        titles_.push_back(std::move(title));
    }
}

void HistoryTitles::place()
{
    if (!layout_)
        return;
    const Theme& theme = layout_->theme();
    const std::vector<ColumnSpec> columns = columnsFrom(layout_->columns());
    for (std::size_t i = 0; i < titles_.size() && i < columns.size(); ++i) {
        Title& title = *titles_[i];
        if (!title.item)
            continue;
        QQuickItem& item = *title.item;
        writeKitProperty(&item, "font", theme.type.micro);
        writeKitProperty(&item, "color", theme.palette.textTertiary);
        item.setX(layout_->left(int(i)));
        item.setWidth(layout_->columnWidth(int(i)));
        item.setY(centredIn(height(), item.height()));
        const QString was = kitProperty(item, "text").read(&item).toString();
        if (was != columns[i].title) {
            writeKitProperty(&item, "text", columns[i].title);
            title.naming.rename(was, columns[i].title);
        }
    }
}

} // namespace pindrel
