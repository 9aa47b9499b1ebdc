#pragma once
// The history table's rows: one per comparison run, in the engine's order, each cell's text, tint and
// help worked out from the run.

#include "features/comparisons/text/CompareText.h"
#include "records/comparisons/Comparison.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

/// What a row of the history shows of its run, worked out in one pass; its help texts wait for the pointer.
struct HistoryRowTexts {
    QString runID;
    QString name;
    QString secondLine;
    QString plan;
    QString tables;
    comparetext::DriftFigure drift;
    QString took;
    comparetext::Pill pill;
    bool canStop = false;
};

HistoryRowTexts historyRowTexts(const Comparison& run);

class ComparisonHistory : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The comparisons model owns its history.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        RunIDRole = Qt::UserRole + 1,
        NameRole,
        SecondLineRole,
        PlanRole,
        TablesRole,
        DriftRole,
        DriftIdentifierRole,
        /// A StatusRole, or -1 for no tint.
        DriftTintRole,
        DriftWarningRole,
        DriftHelpRole,
        TookRole,
        TookHelpRole,
        PillTitleRole,
        PillRoleRole,
        CanStopRole,
    };

    using QAbstractListModel::QAbstractListModel;
    ~ComparisonHistory() override;

    /// Same runs in the same order: only the rows whose record changed are announced. The list is taken,
    /// not copied.
    void setRuns(std::vector<Comparison> runs);
    /// Puts the run in the place of the listed run with its id, announcing that row only when it changed;
    /// false when no listed run has the id.
    bool replace(const Comparison& run);
    const std::vector<Comparison>& runs() const { return runs_; }
    int count() const { return static_cast<int>(runs_.size()); }
    /// The run of a row; null for a row the history does not have.
    const Comparison* run(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Comparison> runs_;
};

} // namespace pindrel
