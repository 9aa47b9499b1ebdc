#pragma once
// The reconcile sheet of one comparison: how the differences are written (now, or as a script file),
// which tables take part, whether rows only the target holds are removed, what that would write, and the
// start. Applying now asks the owner check first; the request sent is the one taken at the press.

#include "features/runs/presence/OwnerCheck.h"
#include "features/runs/presence/PresenceCheck.h"
#include "records/comparisons/Comparison.h"
#include "records/runs/RunClock.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

class CompareModel;
Q_MOC_INCLUDE("features/comparisons/model/CompareModel.h")

/// What one start sends to the engine.
struct ReconcileRequest {
    bool allowDeletes = false;
    /// Empty means every table that differs.
    std::vector<std::string> tables;
    std::optional<std::string> scriptPath;
    bool operator==(const ReconcileRequest&) const = default;
};

class ReconcileSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The page's comparisons model; the sheet reconciles its watched run as it was when this was set.
    Q_PROPERTY(pindrel::CompareModel* comparisons READ comparisonsObject WRITE setComparisonsObject NOTIFY comparisonsChanged)
    /// The owner check (a PresenceCheck).
    Q_PROPERTY(pindrel::PresenceCheck* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY ownerCheckChanged)
    Q_PROPERTY(bool writingScript READ writingScript WRITE setWritingScript NOTIFY methodChanged)
    Q_PROPERTY(QUrl scriptPath READ scriptPath WRITE setScriptPath NOTIFY scriptPathChanged)
    Q_PROPERTY(bool narrowing READ narrowing WRITE setNarrowing NOTIFY selectionChanged)
    Q_PROPERTY(bool allowDeletes READ allowDeletes WRITE setAllowDeletes NOTIFY selectionChanged)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY typedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString refusal READ refusalText NOTIFY refusalChanged)

    Q_PROPERTY(QString targetDatabase READ targetDatabase NOTIFY comparisonsChanged)
    Q_PROPERTY(QString title READ title NOTIFY methodChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY methodChanged)
    Q_PROPERTY(QString scriptPathText READ scriptPathText NOTIFY scriptPathChanged)
    Q_PROPERTY(QString scriptNote READ scriptNote NOTIFY comparisonsChanged)
    Q_PROPERTY(QString blastTitle READ blastTitle NOTIFY methodChanged)
    Q_PROPERTY(QString blastSubtitle READ blastSubtitle NOTIFY methodChanged)
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY selectionChanged)
    Q_PROPERTY(QString excludedNote READ excludedNote NOTIFY comparisonsChanged)
    Q_PROPERTY(QString effect READ effect NOTIFY selectionChanged)
    Q_PROPERTY(bool hooksShown READ hooksShown NOTIFY comparisonsChanged)
    Q_PROPERTY(QString hooksSubtitle READ hooksSubtitle NOTIFY methodChanged)
    Q_PROPERTY(QString beforeSQL READ beforeSQL NOTIFY comparisonsChanged)
    Q_PROPERTY(QString afterSQL READ afterSQL NOTIFY comparisonsChanged)
    Q_PROPERTY(bool extrasShown READ extrasShown NOTIFY comparisonsChanged)
    Q_PROPERTY(QString extrasSubtitle READ extrasSubtitle NOTIFY comparisonsChanged)
    Q_PROPERTY(QString everythingSubtitle READ everythingSubtitle NOTIFY selectionChanged)
    /// The candidate tables { table, insert, update, remove, ticked }.
    Q_PROPERTY(QVariantList candidates READ candidatesValue NOTIFY selectionChanged)
    Q_PROPERTY(QString freshness READ freshness NOTIFY comparisonsChanged)
    Q_PROPERTY(QString footerNote READ footerNote NOTIFY footerChanged)
    Q_PROPERTY(bool footerNoteWarns READ footerNoteWarns NOTIFY footerChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit ReconcileSheetModel(QObject* parent = nullptr);
    ReconcileSheetModel(CompareModel* comparisons, Comparison comparison, OwnerCheck* check, QObject* parent = nullptr);

    CompareModel* comparisonsObject() const;
    void setComparisonsObject(CompareModel* comparisons);
    PresenceCheck* ownerCheckObject() const { return checkObject_; }
    void setOwnerCheckObject(PresenceCheck* check);

    bool writingScript() const { return writingScript_; }
    void setWritingScript(bool on);
    QUrl scriptPath() const { return scriptPath_; }
    void setScriptPath(const QUrl& path);
    bool narrowing() const { return narrowing_; }
    void setNarrowing(bool on);
    bool allowDeletes() const { return allowDeletes_; }
    /// "Leave them" also clears what was typed.
    void setAllowDeletes(bool on);
    QString typed() const { return typed_; }
    void setTyped(const QString& text);
    bool busy() const { return busy_; }
    QString refusalText() const { return refusal_.value_or(QString()); }

    /// Ticks or unticks a table of the list.
    Q_INVOKABLE void toggle(const QString& table);
    /// Starts the reconciliation. Emits `started` with its run id once the engine took it.
    Q_INVOKABLE void start();

    std::vector<ComparisonTable> candidates() const;
    std::vector<ComparisonTable> selectedTables() const;
    std::int64_t willInsert() const;
    std::int64_t willUpdate() const;
    std::int64_t willDelete() const;
    std::int64_t extraRows() const;
    bool confirmed() const;
    bool ready() const;
    /// What a press now would send.
    ReconcileRequest request() const;
    QString presenceReason() const;

    QString targetDatabase() const;
    QString title() const;
    QString subtitle() const;
    QString scriptPathText() const;
    QString scriptNote() const;
    QString blastTitle() const;
    QString blastSubtitle() const;
    QVariantList metrics() const;
    QString excludedNote() const;
    QString effect() const;
    bool hooksShown() const;
    QString hooksSubtitle() const;
    QString beforeSQL() const;
    QString afterSQL() const;
    bool extrasShown() const { return extraRows() >= 1; }
    QString extrasSubtitle() const;
    QString everythingSubtitle() const;
    QVariantList candidatesValue() const;
    QString freshness() const;
    QString footerNote() const;
    bool footerNoteWarns() const;
    /// The script's proposed name: the target database and the minute it is asked, in local time.
    QString suggestedFilename() const;
    /// Where the save panel proposes the script, asked as it opens: `suggestedFilename` in the documents
    /// folder, else in the home folder.
    Q_INVOKABLE QUrl suggestedLocation() const;
    /// The wall clock the texts read (tests set it).
    void setNow(std::function<Timestamp()> now) { now_ = std::move(now); }

signals:
    // One signal per group of properties that change together, so a keystroke re-evaluates only its own.
    /// The comparison reconciled, and everything read from it alone.
    void comparisonsChanged();
    void ownerCheckChanged();
    /// Applying now or saving a script, and the words that follow from it.
    void methodChanged();
    void scriptPathChanged();
    /// Which tables take part and whether extras are removed, and the counts that follow.
    void selectionChanged();
    void typedChanged();
    void footerChanged();
    void readyChanged();
    void busyChanged();
    void refusalChanged();
    void started(const QString& runID);

private:
    void send(const ReconcileRequest& request);
    void setRefusal(QString text);
    void setBusy(bool on);

    QPointer<CompareModel> comparisons_;
    std::optional<Comparison> comparison_;
    OwnerCheck* check_ = nullptr;
    QPointer<PresenceCheck> checkObject_;
    bool writingScript_ = false;
    QUrl scriptPath_;
    bool narrowing_ = false;
    QSet<QString> chosen_;
    bool allowDeletes_ = false;
    QString typed_;
    bool busy_ = false;
    std::optional<QString> refusal_;
    std::function<Timestamp()> now_ = [] { return runs::now(); };
};

} // namespace pindrel
