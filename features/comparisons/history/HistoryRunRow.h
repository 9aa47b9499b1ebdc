#pragma once
// One run of the history: name over its second line, plan, tables, drift (with a warning symbol when the
// run is incomplete), took, status pill, and stop or delete. A long history repeats it on every row in view,
// so the row makes one item per text it shows, places and fills them from the table's one layout when the
// run, the layout or the theme changes, and carries no bindings. It makes them at its first polish, once the
// page around it has its width. The drift's and took's help is worked out and shown when the pointer rests
// on its cell. It reads to a screen reader as a selectable row named by its cells' texts, and makes its
// attached Accessible object only once one listens.

#include "design/kit/RowChrome.h"
#include "features/comparisons/history/ComparisonHistory.h"
#include "features/comparisons/history/HistoryLayout.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class GlyphButton;
class StatusCapsule;
class TableKit;

class HistoryRunRow : public pindrel::RowChrome { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::HistoryLayout* layout READ layout WRITE setLayout NOTIFY layoutChanged)
    Q_PROPERTY(pindrel::ComparisonHistory* history READ history WRITE setHistory NOTIFY historyChanged)
    /// The row of the history shown; the list sets it.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged REQUIRED)
    Q_PROPERTY(QString runID READ runID NOTIFY shownChanged)
    /// What a screen reader says for the row: the texts of its cells, composed only while one listens.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY accessibleNameChanged)
public:
    explicit HistoryRunRow(QQuickItem* parent = nullptr);

    HistoryLayout* layout() const { return layout_; }
    void setLayout(HistoryLayout* layout);
    ComparisonHistory* history() const { return history_; }
    void setHistory(ComparisonHistory* history);
    int index() const { return index_; }
    void setIndex(int index);
    QString runID() const { return shown_.runID; }
    QString accessibleName() const;

signals:
    void layoutChanged();
    void historyChanged();
    void indexChanged();
    void shownChanged();
    void accessibleNameChanged();
    void open(const QString& runID);
    void stop(const QString& runID);
    void remove(const QString& runID);

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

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
    void refill();
    void place();
    void restyle();
    /// Places and styles a text cell and gives it its text; `complete` once its item has laid itself out.
    void showCell(Cell cell, bool complete);
    void showSecondLine();
    void showWarning();
    void placeWarning();
    void placePill();
    void placeAction();
    void act();
    /// The column with help under the pointer at `x`: the drift's, the took's, or -1.
    int helpColumnAt(double x) const;
    /// Names the row on its attached Accessible object once a screen reader listens.
    void showToReaders();
    void hoverHelp(int column);

    QPointer<HistoryLayout> layout_;
    QPointer<ComparisonHistory> history_;
    QPointer<TableKit> kit_;
    int index_ = -1;
    HistoryRowTexts shown_;
    bool built_ = false;

    TextCell cells_[cellCount];
    QQuickItem* secondLine_ = nullptr;
    QQuickItem* warning_ = nullptr;
    StatusCapsule* pill_ = nullptr;
    GlyphButton* action_ = nullptr;
    QQuickItem* tip_ = nullptr;
    int helpColumn_ = -1;
    QObject* readers_ = nullptr; // the attached Accessible object, a child of the row
};

} // namespace pindrel
