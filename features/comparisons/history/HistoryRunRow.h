#pragma once
// One run of the history: name over its second line, plan, tables, drift (with a warning symbol when the
// run is incomplete), took, status pill, and stop or delete. A long history repeats it on every row in view,
// so the row makes one item per text it shows, places and fills them from the table's one layout when the
// run, the layout or the theme changes, and carries no bindings. It makes them at its first polish, once the
// page around it has its width. The drift's and took's help is worked out and shown when the pointer rests
// on its cell. It reads to a screen reader as a selectable row named by its cells' texts, and makes its
// attached Accessible object only once one listens.

#include "features/comparisons/history/ComparisonHistory.h"
#include "features/comparisons/history/HistoryLayout.h"
#include "features/runs/rows/RunHistoryRow.h"

#include <QFont>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class GlyphButton;
class StatusCapsule;
class HistoryRunRow : public pindrel::RunHistoryRow { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::HistoryLayout* layout READ layout WRITE setLayout NOTIFY layoutChanged)
    Q_PROPERTY(pindrel::ComparisonHistory* history READ history WRITE setHistory NOTIFY historyChanged)
public:
    explicit HistoryRunRow(QQuickItem* parent = nullptr);

    HistoryLayout* layout() const { return static_cast<HistoryLayout*>(rowLook()); }
    void setLayout(HistoryLayout* layout);
    ComparisonHistory* history() const { return static_cast<ComparisonHistory*>(model()); }
    void setHistory(ComparisonHistory* history);
    QString runID() const override { return shown_.runID; }

signals:
    void layoutChanged();
    void historyChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void refill() override;
    void relook() override { restyle(); }
    QStringList cellsForReaders() const override;
    /// The column with help under the pointer at `x`: the drift's, the took's, or -1.
    int helpColumnAt(double x) const override;
    QString columnHelp(int column) const override;

private:
    /// A text cell: its item and the whole text it shows, shortened in the middle when it does not fit.
    struct TextCell {
        QQuickItem* item = nullptr;
        QString text;
        QFont font;
        double width = -1;
    };
    enum Cell { nameCell, planCell, tablesCell, driftCell, tookCell, cellCount };

    /// Takes the table's width and the row height.
    void fitLayout();
    void build();
    void place();
    void restyle();
    /// Places and styles a text cell and gives it its text; `complete` once its item has laid itself out.
    void showCell(Cell cell, bool complete);
    void showSecondLine();
    void showWarning();
    void placeWarning();
    void placePill();
    void placeAction();

    HistoryRowTexts shown_;
    bool built_ = false;

    TextCell cells_[cellCount];
    QQuickItem* secondLine_ = nullptr;
    QQuickItem* warning_ = nullptr;
    StatusCapsule* pill_ = nullptr;
    GlyphButton* action_ = nullptr;
};

} // namespace pindrel
