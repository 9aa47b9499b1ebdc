/*
 * Gives the header's titles the positions and widths of the enclosing table's columns, and sizes
 * the header to match whenever the table lays them out.
 */
#include "design/kit/RecordTableHeader.h"

#include "design/kit/RecordTable.h"
#include "design/theme/Theme.h"

namespace pindrel {

RecordTableHeader::RecordTableHeader(QQuickItem* parent) : ColumnTitles(parent) {}

void RecordTableHeader::componentComplete()
{
    ColumnTitles::componentComplete();
    table_ = enclosingTable(*this);
    if (!table_)
        return;
    // Where the columns fall, their titles, or the theme, changed.
    connect(table_, &RecordTable::layoutChanged, this, &RecordTableHeader::relayout);
    // The table may not be laid out yet; the width then covers only margins and inset until
    // `layoutChanged` comes.
    relayout();
}

std::vector<ColumnTitle> RecordTableHeader::titles() const
{
    std::vector<ColumnTitle> titles;
    if (!table_)
        return titles;
    const std::vector<ColumnLook>& looks = table_->looks();
    const std::vector<ColumnSpec>& columns = table_->columnSpecs();
    titles.reserve(looks.size());
    for (size_t i = 0; i < looks.size() && i < columns.size(); ++i)
        titles.push_back({columns[i].title, looks[i].x, looks[i].width, titleAlignment(columns[i].kind)});
    return titles;
}

void RecordTableHeader::relayout()
{
    const double space = theme().metrics.space5;
    const double inset = table_->leadingInset() > 0 ? table_->leadingInset() + space : 0;
    double titlesWidth = inset;
    const std::vector<ColumnLook>& looks = table_->looks();
    for (size_t i = 0; i < looks.size(); ++i)
        titlesWidth += looks[i].width + (i > 0 ? space : 0);
    // With `space5` 8, inset 20 and columns of 100 and 60: 28 + 100 + 68 = 196, plus 16 is 212,
    // which is 8 past the last column's end at 204.
    setImplicitWidth(titlesWidth + 2 * space);
    polish();
}

} // namespace pindrel
