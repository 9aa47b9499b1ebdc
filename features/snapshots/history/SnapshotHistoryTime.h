#pragma once
// A history row's time: the time the run took, the mark of a run that was interrupted on the way, and the
// tool tip that says what the time counts. Every row of a long list holds one, so the mark is made only
// for a run that was interrupted and the tip when the pointer first rests on the cell. The cell is read
// out as its time, described by what the time counts, once a screen reader listens, and takes its column's
// width from its row's table, all written from here: a row holds no QML file and no binding for it.

#include "features/snapshots/history/SnapshotRowCells.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class RecordTable;
class TableCellText;
class ThemeProvider;

class SnapshotHistoryTime : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The row's `tookCell` (a `SnapshotTookCell`).
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString took READ took NOTIFY valueChanged)
    Q_PROPERTY(QString help READ help NOTIFY valueChanged)
    /// Not part of what the row reads out: the cell says it itself.
    Q_PROPERTY(QString accessibleText READ accessibleText CONSTANT)
public:
    explicit SnapshotHistoryTime(QQuickItem* parent = nullptr);

    QVariant value() const { return QVariant::fromValue(cell_); }
    void setValue(const QVariant& value);
    QString took() const { return cell_.text; }
    QString help() const { return cell_.help; }
    QString accessibleText() const { return {}; }
    /// The interrupted mark, null until a run shows it (for tests).
    QQuickItem* mark() const { return mark_; }
    /// The tool tip's anchor, null until the pointer first rests on the cell (for tests).
    QQuickItem* tip() const { return tip_; }

signals:
    void valueChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void show();
    void placeMark();
    void showTip(bool shown);
    void fitColumn();
    void nameForReaders();

    SnapshotTookCell cell_;
    bool hovering_ = false;
    QPointer<ThemeProvider> theme_;
    QPointer<RecordTable> table_;
    QObject* accessible_ = nullptr; // the attached Accessible: a child, lives as long as the cell
    TableCellText* text_ = nullptr;
    QQuickItem* mark_ = nullptr;
    QQuickItem* tip_ = nullptr;
};

} // namespace pindrel
