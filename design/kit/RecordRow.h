#pragma once
// One row of a `DataTable`: the row chrome with a cell per column, made once and refilled when the list hands
// the row another record. Text cells get their shortened text, font and colour from here, so a cell carries
// no bindings of its own; a `control` column holds the table's control for its role.

#include "design/kit/FittedText.h"
#include "design/kit/RecordTable.h"
#include "design/kit/RowChrome.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class RecordRow : public pindrel::RowChrome { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The table the row belongs to; unset, the row takes the table its list lies in once it completes.
    Q_PROPERTY(pindrel::RecordTable* table READ table WRITE setTable NOTIFY tableChanged)
    /// The record shown; the list sets it.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged REQUIRED)
    /// What a screen reader says for the row: its cells' texts, composed only while one listens. The row
    /// names itself to readers (as a selectable `Row`) only once one listens.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY accessibleNameChanged)
public:
    explicit RecordRow(QQuickItem* parent = nullptr);

    RecordTable* table() const { return table_; }
    void setTable(RecordTable* table);
    int index() const { return index_; }
    void setIndex(int index);
    QString accessibleName() const;
    /// The cell items in column order (for tests).
    QList<QQuickItem*> cellItems() const;

signals:
    void tableChanged();
    void indexChanged();
    void accessibleNameChanged();

protected:
    void componentComplete() override;

private:
    struct Cell {
        QPointer<QQuickItem> item;
        bool control = false;
        /// The whole value as text (what the row reads out for a text cell).
        QString text;
        /// The value a control was last handed.
        QVariant value;
        /// What a text cell shows of `text`.
        FittedText fit;
    };

    void rebuild();
    void fitToTable();
    /// `made` false while the cell's item is in the making.
    void styleText(Cell& cell, const ColumnLook& look, bool made = true);
    void restyle();
    void refill(int first, int last, const QList<int>& roles);
    /// Shows `value` in the cell of `column`; false when it already did.
    bool fill(size_t column, const QVariant& value);
    void updateFlags();
    void placeControl(size_t column);
    /// Writes the row's role, name and selection on its attached `Accessible`, made once a reader listens.
    void nameForReaders();

    QPointer<RecordTable> table_;
    QObject* accessible_ = nullptr; // the attached Accessible: a child, lives as long as the row
    int index_ = -1;
    std::vector<Cell> cells_;
};

} // namespace pindrel
