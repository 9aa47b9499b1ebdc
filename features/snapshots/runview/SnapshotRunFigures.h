#pragma once
// The run view's content for one run: header, buttons, banner, remedy, the two rows of figures, the timing
// note, the overall progress, the change-capture note and the per-table grid. Worked out anew from each
// fresher record of the run, and notified by group only where a value moved: a live copy moves its figures
// every second and its header and notes seldom. The view only lays it out.

#include "design/theme/StatusRole.h"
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
    Q_PROPERTY(QString runID READ runID NOTIFY headerChanged)
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY headerChanged)
    Q_PROPERTY(bool showsStop READ showsStop NOTIFY headerChanged)
    Q_PROPERTY(bool showsResume READ showsResume NOTIFY headerChanged)
    Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY notesChanged)
    Q_PROPERTY(int bannerRole READ bannerRole NOTIFY notesChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY notesChanged)
    /// Empty when no "What to try" panel shows.
    Q_PROPERTY(QString remedy READ remedy NOTIFY notesChanged)
    /// { value, label } pairs of the two figure rows.
    Q_PROPERTY(QVariantList copyFigures READ copyFigures NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList timeFigures READ timeFigures NOTIFY figuresChanged)
    /// Empty when no note shows.
    Q_PROPERTY(QString timingNote READ timingNote NOTIFY figuresChanged)
    Q_PROPERTY(QString overallLabel READ overallLabel NOTIFY figuresChanged)
    Q_PROPERTY(bool hasOverallBar READ hasOverallBar NOTIFY figuresChanged)
    Q_PROPERTY(double overallFraction READ overallFraction NOTIFY figuresChanged)
    Q_PROPERTY(bool hasFollowNote READ hasFollowNote NOTIFY notesChanged)
    Q_PROPERTY(int followRole READ followRole NOTIFY notesChanged)
    Q_PROPERTY(QString followText READ followText NOTIFY notesChanged)
    Q_PROPERTY(pindrel::SnapshotTableRows* tables READ tables CONSTANT)
public:
    explicit SnapshotRunFigures(QObject* parent = nullptr);

    /// Shows `run` as of `now`.
    void show(const SnapshotRun& run, Timestamp now = runs::now());
    const std::optional<SnapshotRun>& run() const { return run_; }

    QString runID() const { return header_.runID; }
    QString title() const { return header_.title; }
    QString subtitle() const { return header_.subtitle; }
    bool showsStop() const { return header_.showsStop; }
    bool showsResume() const { return header_.showsResume; }
    bool hasBanner() const { return notes_.hasBanner; }
    int bannerRole() const { return notes_.bannerRole; }
    QString bannerText() const { return notes_.bannerText; }
    QString remedy() const { return notes_.remedy; }
    QVariantList copyFigures() const { return figures_.copyFigures; }
    QVariantList timeFigures() const { return figures_.timeFigures; }
    QString timingNote() const { return figures_.timingNote; }
    QString overallLabel() const { return figures_.overallLabel; }
    bool hasOverallBar() const { return figures_.hasOverallBar; }
    double overallFraction() const { return figures_.overallFraction; }
    bool hasFollowNote() const { return notes_.hasFollowNote; }
    int followRole() const { return notes_.followRole; }
    QString followText() const { return notes_.followText; }
    SnapshotTableRows* tables() { return &tables_; }

signals:
    void headerChanged();
    void notesChanged();
    void figuresChanged();

private:
    struct Header {
        QString runID, title, subtitle;
        bool showsStop = false, showsResume = false;
        bool operator==(const Header&) const = default;
    };
    struct Notes {
        bool hasBanner = false;
        int bannerRole = static_cast<int>(StatusRole::info);
        QString bannerText, remedy;
        bool hasFollowNote = false;
        int followRole = static_cast<int>(StatusRole::info);
        QString followText;
        bool operator==(const Notes&) const = default;
    };
    struct Figures {
        QVariantList copyFigures, timeFigures;
        QString timingNote, overallLabel;
        bool hasOverallBar = false;
        double overallFraction = 0;
        bool operator==(const Figures&) const = default;
    };

    std::optional<SnapshotRun> run_;
    Header header_;
    Notes notes_;
    Figures figures_;
    SnapshotTableRows tables_;
};

} // namespace pindrel
