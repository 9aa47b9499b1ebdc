#pragma once
// The new-snapshot wizard's second step: every table of the source database or a ticked subset, and how
// the target is prepared (the mode). The ticks, the table list and the mode each notify on their own, so
// ticking a table redraws neither the ends nor the confirmation.

#include "features/snapshots/wizard/SnapshotEndpointsModel.h"
#include "records/schema/SourceTable.h"
#include "records/snapshots/AdHocSnapshot.h"

#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace pindrel {

class SnapshotScopeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the wizard")
    Q_PROPERTY(bool choosingSubset READ choosingSubset WRITE setChoosingSubset NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList sourceTables READ sourceTableItems NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY selectionChanged)
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList modes READ modeItems CONSTANT)
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)
    Q_PROPERTY(bool destructiveMode READ destructiveMode NOTIFY modeChanged)
    // Worded from the chosen ends as well.
    Q_PROPERTY(QString tablesSubtitle READ tablesSubtitle NOTIFY namesChanged)
    Q_PROPERTY(QString everyTableSubtitle READ everyTableSubtitle NOTIFY namesChanged)
    Q_PROPERTY(QString targetSubtitle READ targetSubtitle NOTIFY namesChanged)
    /// Empty unless the target database is to be created.
    Q_PROPERTY(QString newDatabaseWarning READ newDatabaseWarning NOTIFY namesChanged)

public:
    explicit SnapshotScopeModel(const SnapshotEndpointsModel* ends, QObject* parent = nullptr);

    const std::vector<SourceTable>& sourceTableList() const { return sourceTables_; }
    /// The tables of the source database now chosen (its list arrived).
    void setSourceTables(std::vector<SourceTable> tables);
    const QSet<QString>& selected() const { return selected_; }
    void setSelected(QSet<QString> selected);
    /// Forgets the table list and the ticks (another source), or only the ticks.
    void clearTables();
    void clearSelection();
    bool choosingSubset() const { return choosingSubset_; }
    void setChoosingSubset(bool on);
    /// Every table or a ticked subset that is not empty.
    bool canLeave() const { return !choosingSubset_ || !selected_.isEmpty(); }
    /// What the request names: the ticked tables in source order, or none for every table.
    std::vector<std::string> chosenTables() const;

    SnapshotMode mode() const { return mode_; }
    QString modeName() const;
    bool destructiveMode() const { return isDestructive(mode_); }
    void setMode(SnapshotMode mode);
    Q_INVOKABLE void setMode(const QString& raw);
    Q_INVOKABLE void toggleTable(const QString& name);
    /// "Select all" or "Select none", as `selectAllTitle` says.
    Q_INVOKABLE void selectAllOrNone();

    QVariantList sourceTableItems() const;
    QVariantList modeItems() const;
    QString tablesSubtitle() const;
    QString everyTableSubtitle() const;
    QString selectionText() const;
    QString selectAllTitle() const;
    QString targetSubtitle() const;
    QString newDatabaseWarning() const;

signals:
    void selectionChanged();
    void modeChanged();
    void namesChanged();

private:
    const SnapshotEndpointsModel* ends_;
    std::vector<SourceTable> sourceTables_;
    bool choosingSubset_ = false;
    QSet<QString> selected_;
    SnapshotMode mode_ = SnapshotMode::recreate;
};

} // namespace pindrel
