#pragma once
// The history header's column titles, placed from the table's one layout as the rows place their cells.

#include "design/kit/ColumnTitles.h"
#include "features/comparisons/history/HistoryLayout.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class HistoryTitles : public pindrel::ColumnTitles { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::HistoryLayout* layout READ layout WRITE setLayout NOTIFY layoutChanged)
public:
    explicit HistoryTitles(QQuickItem* parent = nullptr);

    HistoryLayout* layout() const { return layout_; }
    void setLayout(HistoryLayout* layout);

signals:
    void layoutChanged();

protected:
    std::vector<ColumnTitle> titles() const override;

private:
    QPointer<HistoryLayout> layout_;
};

} // namespace pindrel
