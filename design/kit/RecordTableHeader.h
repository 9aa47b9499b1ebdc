#pragma once
// The titles of a `DataTable`'s header, where the table's cells fall: laid out from the table's own columns
// in C++ when they change, so that a table's open makes no title items from a model, no bindings and no
// script values.

#include "design/kit/ColumnTitles.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class RecordTable;

class RecordTableHeader : public pindrel::ColumnTitles { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
public:
    explicit RecordTableHeader(QQuickItem* parent = nullptr);

protected:
    std::vector<ColumnTitle> titles() const override;
    void componentComplete() override;

private:
    /// As wide as a row of the titles with the header's margins either side; the titles move at the next polish.
    void relayout();

    QPointer<RecordTable> table_;
};

} // namespace pindrel
