#pragma once
// A history row's actions: resume, stop, rename and delete, each an IconButton, laid out in that order with
// only those the row's run offers shown. Every row of a long list holds one, so the buttons are made from
// C++ when a run first offers them and only shown or hidden as the row takes other runs: no loaders, no
// positioner and no bindings per row.

#include "features/snapshots/history/SnapshotRowCells.h"
#include "features/snapshots/model/SnapshotsModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace pindrel {

class GlyphButton;
class ThemeProvider;

class SnapshotHistoryActions : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The row's `actionsCell` (a `SnapshotActionsCell`).
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    /// What resume and stop act through; null leaves them disabled.
    Q_PROPERTY(pindrel::SnapshotsModel* snapshots READ snapshots WRITE setSnapshots NOTIFY snapshotsChanged)
    /// Not part of what the row reads out: each action names itself.
    Q_PROPERTY(QString accessibleText READ accessibleText CONSTANT)
    Q_PROPERTY(QString runID READ runID NOTIFY valueChanged)
public:
    enum class Action { resume, stop, rename, remove };

    explicit SnapshotHistoryActions(QQuickItem* parent = nullptr);

    QVariant value() const { return QVariant::fromValue(cell_); }
    void setValue(const QVariant& value);
    int row() const { return row_; }
    void setRow(int row);
    SnapshotsModel* snapshots() const { return snapshots_; }
    void setSnapshots(SnapshotsModel* snapshots);
    QString accessibleText() const { return {}; }
    QString runID() const { return cell_.runID; }
    /// The button of `action`, null until the row first offers it (for tests).
    QQuickItem* button(Action action) const;

signals:
    void valueChanged();
    void rowChanged();
    void snapshotsChanged();
    void rename(int row);
    void remove(int row);

protected:
    void componentComplete() override;

private:
    bool offers(Action action) const;
    void makeOffered();
    void updateEnabled();
    void layOut();
    void act(Action action);

    SnapshotActionsCell cell_;
    int row_ = -1;
    QPointer<SnapshotsModel> snapshots_;
    QPointer<ThemeProvider> theme_;
    std::array<GlyphButton*, 4> buttons_{};
};

} // namespace pindrel
