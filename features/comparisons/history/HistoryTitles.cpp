/*
 * Builds the header's titles from the layout the rows read, so that titles and cells share their
 * edges and widths. A new layout, or a change in the current one, schedules a polish.
 */
#include "features/comparisons/history/HistoryTitles.h"

#include "design/kit/ColumnSpec.h"
#include "design/kit/TableKit.h"

namespace pindrel {

HistoryTitles::HistoryTitles(QQuickItem* parent) : ColumnTitles(parent) {}

void HistoryTitles::setLayout(HistoryLayout* layout)
{
    if (layout == layout_)
        return;
    // Otherwise a layout no longer shown would go on polishing this header.
    if (layout_)
        disconnect(layout_, nullptr, this, nullptr);
    layout_ = layout;
    if (layout_)
        connect(layout_, &HistoryLayout::changed, this, &QQuickItem::polish);
    emit layoutChanged();
    polish();
}

std::vector<ColumnTitle> HistoryTitles::titles() const
{
    std::vector<ColumnTitle> titles;
    if (!layout_)
        return titles;
    const std::vector<ColumnSpec> columns = columnsFrom(layout_->columnList());
    titles.reserve(columns.size());
    // The position in the column list is also the index the layout uses for edges and widths.
    for (size_t i = 0; i < columns.size(); ++i)
        titles.push_back({columns[i].title, layout_->left(int(i)), layout_->columnWidth(int(i)),
                          titleAlignment(columns[i].kind)});
    return titles;
}

} // namespace pindrel
