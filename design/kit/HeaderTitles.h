#pragma once
// The titles of a `DataTableHeader`: one per column, at the widths the header works out, laid out as a row
// `space5` apart behind the leading inset. The first title starts at the item's left edge when there is no
// inset.

#include "design/kit/ColumnSpec.h"
#include "design/kit/ColumnTitles.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class HeaderTitles : public pindrel::ColumnTitles { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// A list of ColumnSpec values, titled in order.
    Q_PROPERTY(QVariantList columns READ columns WRITE setColumns NOTIFY columnsChanged)
    /// Each column's width, a list of numbers; a column with none, or 0, takes no room.
    Q_PROPERTY(QVariantList widths READ widths WRITE setWidths NOTIFY widthsChanged)
    /// Empty space before the first column (and one gap after it); 0 or less leaves none.
    Q_PROPERTY(double leadingInset READ leadingInset WRITE setLeadingInset NOTIFY leadingInsetChanged)
public:
    explicit HeaderTitles(QQuickItem* parent = nullptr);

    QVariantList columns() const { return columnList_; }
    void setColumns(const QVariantList& columns);
    QVariantList widths() const { return widthList_; }
    void setWidths(const QVariantList& widths);
    double leadingInset() const { return leadingInset_; }
    void setLeadingInset(double inset);

signals:
    void columnsChanged();
    void widthsChanged();
    void leadingInsetChanged();

protected:
    std::vector<ColumnTitle> titles() const override;
    void componentComplete() override;

private:
    /// The titles' row is as wide as their frames and gaps; asks for them to be placed again.
    void relayout();

    QVariantList columnList_;
    std::vector<ColumnSpec> columns_;
    QVariantList widthList_;
    double leadingInset_ = 0;
};

} // namespace pindrel
