#pragma once
// The run view's content for one run: header, buttons, banner, remedy, the two rows of figures, the timing
// note, the overall progress, the change-capture note and the per-table grid. Worked out anew from each
// fresher record of the run; the view only lays it out.

#include "features/snapshots/runview/SnapshotTableRows.h"
#include "records/snapshots/SnapshotRun.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class SnapshotRunFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The snapshots model shows its watched run through this.")
    Q_PROPERTY(QString runID READ runID NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool showsStop READ showsStop NOTIFY changed)
    Q_PROPERTY(bool showsResume READ showsResume NOTIFY changed)
    Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY changed)
    Q_PROPERTY(int bannerRole READ bannerRole NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    /// Empty when no "What to try" panel shows.
    Q_PROPERTY(QString remedy READ remedy NOTIFY changed)
    /// { value, label } pairs of the two figure rows.
    Q_PROPERTY(QVariantList copyFigures READ copyFigures NOTIFY changed)
    Q_PROPERTY(QVariantList timeFigures READ timeFigures NOTIFY changed)
    /// Empty when no note shows.
    Q_PROPERTY(QString timingNote READ timingNote NOTIFY changed)
    Q_PROPERTY(QString overallLabel READ overallLabel NOTIFY changed)
    Q_PROPERTY(bool hasOverallBar READ hasOverallBar NOTIFY changed)
    Q_PROPERTY(double overallFraction READ overallFraction NOTIFY changed)
    Q_PROPERTY(bool hasFollowNote READ hasFollowNote NOTIFY changed)
    Q_PROPERTY(int followRole READ followRole NOTIFY changed)
    Q_PROPERTY(QString followText READ followText NOTIFY changed)
    Q_PROPERTY(pindrel::SnapshotTableRows* tables READ tables CONSTANT)
public:
    explicit SnapshotRunFigures(QObject* parent = nullptr);

    /// Shows `run` as of `now`.
    void show(const SnapshotRun& run, Timestamp now = runs::now());
    const std::optional<SnapshotRun>& run() const { return run_; }

    QString runID() const;
    QString title() const;
    QString subtitle() const;
    bool showsStop() const;
    bool showsResume() const;
    bool hasBanner() const;
    int bannerRole() const;
    QString bannerText() const;
    QString remedy() const;
    QVariantList copyFigures() const;
    QVariantList timeFigures() const;
    QString timingNote() const { return timingNote_; }
    QString overallLabel() const;
    bool hasOverallBar() const;
    double overallFraction() const;
    bool hasFollowNote() const;
    int followRole() const;
    QString followText() const;
    SnapshotTableRows* tables() { return &tables_; }

signals:
    void changed();

private:
    std::optional<SnapshotRun> run_;
    QString timingNote_;
    SnapshotTableRows tables_;
};

} // namespace pindrel
