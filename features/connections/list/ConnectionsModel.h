#pragma once
// The connections screen's model: the active project's saved connections with their load state, the
// engine-down and last-error notices, checks and deletes, the search over the table and the editor sheet.
//
// Lives on the GUI thread; engine calls run off it (EngineWork) and land back here. Operations never
// throw: failures land in `phase`, `engineDown` or `lastError`.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "design/kit/KeyedRows.h"
#include "records/connections/DaemonConnection.h"
#include "features/runs/engine/ScreenModel.h"
#include "platform/process/AlarmClock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pindrel {

class ConnectionEditorModel;
Q_MOC_INCLUDE("features/connections/editor/ConnectionEditorModel.h")

class ConnectionsModel : public pindrel::ScreenModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    /// Why the last load failed (phase failed).
    Q_PROPERTY(QString failure READ failure NOTIFY phaseChanged)
    /// Text or undefined: the engine could not be reached on the last load.
    Q_PROPERTY(QVariant engineDown READ engineDownValue NOTIFY engineDownChanged)
    /// The danger notice shown while `engineDown` is set.
    Q_PROPERTY(QString engineDownNotice READ engineDownNotice NOTIFY engineDownChanged)
    /// Text or undefined: the last failed check or delete, until the user dismisses it.
    Q_PROPERTY(QVariant lastError READ lastErrorValue NOTIFY lastErrorChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    /// The rows the table shows: the connections the search lets through, with their cell texts.
    Q_PROPERTY(pindrel::KeyedRows* rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY connectionsChanged)
    Q_PROPERTY(QString countLabel READ countLabel NOTIFY connectionsChanged)
    Q_PROPERTY(int unreachableCount READ unreachableCount NOTIFY connectionsChanged)
    /// The editor the sheet shows (a ConnectionEditorModel), or null while no sheet is open.
    Q_PROPERTY(pindrel::ConnectionEditorModel* editor READ editor NOTIFY editorChanged)

public:
    // The capitalised names are how QML reaches the values (its enumerators must start upper-case).
    enum class Phase { idle, loading, loaded, failed, Idle = idle, Loading = loading, Loaded = loaded, Failed = failed };
    Q_ENUM(Phase)

    using Then = std::function<void()>;

    explicit ConnectionsModel(QObject* parent = nullptr);
    ~ConnectionsModel() override;


    Phase phase() const { return phase_; }
    QString failure() const { return failure_; }
    const std::vector<DaemonConnection>& connections() const { return connections_; }
    const std::optional<QString>& engineDown() const { return engineDown_; }
    const std::optional<QString>& lastError() const { return lastError_; }
    const QSet<QString>& validating() const { return validating_; }
    ConnectionEditorModel* editor() const { return editor_; }

    QString search() const { return search_; }
    void setSearch(const QString& search);
    /// The connections whose lowercased name or host contains the lowercased search, in list order.
    std::vector<DaemonConnection> filtered() const;
    KeyedRows* rows() { return &rows_; }
    int count() const { return static_cast<int>(connections_.size()); }
    QString countLabel() const;
    /// Connections whose last check failed, however old; the search does not apply.
    int unreachableCount() const;
    QString engineDownNotice() const;

    /// Reads the list; up to four attempts 400 ms apart while the list is empty and the engine is down.
    Q_INVOKABLE void load() { loadThen({}); }
    /// Asks the engine to check the connection now, then reloads. Emits `validateFinished`.
    Q_INVOKABLE void validate(const QString& id);
    /// Deletes the connection at once, then reloads. Emits `deleteFinished`.
    Q_INVOKABLE void delete_(const QString& id);
    Q_INVOKABLE bool isValidating(const QString& id) const { return validating_.contains(id); }
    Q_INVOKABLE void dismissLastError() { setLastError(std::nullopt); }

    /// Opens the editor sheet on a new connection or on a listed one; an open sheet is replaced.
    Q_INVOKABLE void openCreate();
    Q_INVOKABLE void openEdit(const QString& id);
    /// Closes the sheet; an editor whose call is still running lives on until it ends.
    Q_INVOKABLE void closeEditor();

    /// The clock the load waits on between attempts; tests step a fake.
    void setClock(std::shared_ptr<AlarmClock> clock) { clock_ = std::move(clock); }

    void classBegin() override { complete_ = false; }
    void componentComplete() override;

signals:
    void phaseChanged();
    void connectionsChanged();
    void engineDownChanged();
    void lastErrorChanged();
    void validatingChanged();
    void searchChanged();
    void editorChanged();
    void loadFinished();
    void validateFinished(const QString& id);
    void deleteFinished(const QString& id);

private:
    /// The first load starts once the model has a handle.
    void engineReplaced() override { startFirstLoad(); }
    void loadThen(Then done);
    /// One attempt of a load; an engine that is down is tried again after a pause while attempts are left.
    void attemptLoad(int attemptsLeft, Then done);
    void open(ConnectionEditorModel* editor);
    void editorSaved(ConnectionEditorModel* editor);
    void editorDismissed(ConnectionEditorModel* editor);
    void retire(ConnectionEditorModel* editor);
    void startFirstLoad();

    void setPhase(Phase phase, QString failure = {});
    void setConnections(std::vector<DaemonConnection> connections);
    void setEngineDown(std::optional<QString> text);
    void setLastError(std::optional<QString> text);
    QVariant engineDownValue() const;
    QVariant lastErrorValue() const;

    /// Words the shown rows anew.
    void showRows();

    bool complete_ = true;
    bool started_ = false;

    Phase phase_ = Phase::idle;
    QString failure_;
    std::vector<DaemonConnection> connections_;
    std::optional<QString> engineDown_;
    std::optional<QString> lastError_;
    QSet<QString> validating_;
    QString search_;
    ConnectionEditorModel* editor_ = nullptr;
    std::shared_ptr<AlarmClock> clock_ = std::make_shared<BootAlarmClock>();
    /// The pauses between attempts under way, by their number.
    std::map<int, std::unique_ptr<Alarm>> retries_;
    int retriesMade_ = 0;
    KeyedRows rows_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
