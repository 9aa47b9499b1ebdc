#pragma once
// One run of the reconciliation history: its name over its start, its tables, inserted, updated and removed
// counts, its status pill, and stop or delete. A long history repeats it on every row in view, so the row
// takes only its index from the list, reads its run from the history in one call, and places and fills one
// item per text from the table's one look when the run, the look or the theme changes, with no bindings. It
// makes its parts at its first polish, once the page around it has its width. The removed cell's help is
// shown when the pointer rests on the cell. It reads to a screen reader as a selectable row named by its
// cells' texts, and makes its attached Accessible object only once one listens.

#include "design/kit/FittedText.h"
#include "design/kit/KitAccessible.h"
#include "features/reconciliations/history/ReconcileHistoryLook.h"
#include "features/reconciliations/model/ReconcileRuns.h"
#include "features/runs/rows/RunHistoryRow.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace pindrel {

class GlyphButton;
class StatusCapsule;
class ReconcileHistoryRow : public pindrel::RunHistoryRow { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::ReconcileHistoryLook* look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(pindrel::ReconcileRuns* runs READ runs WRITE setRuns NOTIFY runsChanged)
public:
    explicit ReconcileHistoryRow(QQuickItem* parent = nullptr);

    ReconcileHistoryLook* look() const { return static_cast<ReconcileHistoryLook*>(rowLook()); }
    void setLook(ReconcileHistoryLook* look);
    ReconcileRuns* runs() const { return static_cast<ReconcileRuns*>(model()); }
    void setRuns(ReconcileRuns* runs);
    QString runID() const override { return shown_.runID; }

    /// How often rows have read their run from the history, and styled a cell (for tests).
    static quint64 runsRead();
    static quint64 cellsStyled();

signals:
    void lookChanged();
    void runsChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void refill() override;
    void relook() override;
    QStringList cellsForReaders() const override;
    /// The removed cell's column under the pointer at `x`, or -1.
    int helpColumnAt(double x) const override;
    QString columnHelp(int column) const override;

private:
    /// One run as the row shows it.
    struct Shown {
        QString runID;
        QString name;
        QString startLine;
        QString tables;
        QString inserted;
        QString updated;
        QString removed;
        bool removedTertiary = false;
        bool removedDanger = false;
        QString removedHelp;
        QString statusTitle;
        int statusRole = 0;
        bool canStop = false;
        bool operator==(const Shown&) const = default;
    };
    /// The one-line cells, left to right.
    enum Cell { nameCell, tablesCell, insertedCell, updatedCell, removedCell, cellCount };
    /// The table's columns, left to right.
    enum Column { runColumn, tablesColumn, insertedColumn, updatedColumn, removedColumn, statusColumn };

    Shown read() const;
    void build();
    void layOut();
    static Column columnOf(Cell cell);
    LineFont cellFont(Cell cell);
    /// Places, colours and fills a cell as the look and the run say; `made` false while it is in the making.
    void styleCell(Cell cell, bool made);
    void styleStartLine(QQuickItem& line);

    Shown shown_;
    bool built_ = false;
    /// Rows came or went since the run was read: the row reads it again before the next frame.
    bool unread_ = false;
    /// The cells show the look and the run as they stand: made so, or restyled since either changed.
    bool styled_ = false;

    std::array<QQuickItem*, cellCount> cells_{};
    std::array<FittedText, cellCount> fitted_;
    QQuickItem* startLine_ = nullptr;
    AccessibleNaming startNaming_;
    StatusCapsule* pill_ = nullptr;
    GlyphButton* action_ = nullptr;
};

} // namespace pindrel
