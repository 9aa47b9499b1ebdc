#pragma once
// The preferences page's model: the actions and their busy, error and note lines. Each panel's state
// (the login agent, the tray item, the export folder, the removal plan and its result) lives in that
// panel's own model, held here. Settings of this computer, not of a project.
//
// Lives on the GUI thread; engine calls, systemctl, the bus and file work run off it (EngineWork).

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "client/menubar/MenuBarHelper.h"
#include "features/preferences/model/AgentPanelModel.h"
#include "features/preferences/model/ExportPanelModel.h"
#include "features/preferences/model/MenuBarPanelModel.h"
#include "features/preferences/model/RemovalPanelModel.h"
#include "features/preferences/removal/Removal.h"
#include "features/runs/clock/AlarmClock.h"
#include "platform/files/FileReveal.h"
#include "records/agent/AgentState.h"
#include "records/exports/ExportSettings.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pindrel {

class EngineStarts;
class OwnerCheck;

/// What the model works with; anything left empty gets the shipped form.
struct PreferencesSetup {
    std::shared_ptr<AlarmClock> clock;
    std::shared_ptr<QSettings> settings;
    std::optional<MenuBarHelper::Setup> menuBar;
    std::optional<RemovalSetup> removal;
    /// Shows a file in the file manager.
    std::shared_ptr<platform::FileReveal> reveal;
    /// Where the user's stop of the engine is left for the other programs.
    std::optional<std::string> stopMarkPath;
};

class PreferencesModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /// The window's engine monitor (an EngineStarts): the explicit start, and holding starts on removal.
    Q_PROPERTY(QObject* monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    /// The owner check asked before data is deleted.
    Q_PROPERTY(QObject* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY ownerCheckChanged)

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// Empty for none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString note READ noteText NOTIFY noteChanged)
    Q_PROPERTY(pindrel::AgentPanelModel* agentPanel READ agentPanel CONSTANT)
    Q_PROPERTY(pindrel::MenuBarPanelModel* menuBarPanel READ menuBarPanel CONSTANT)
    Q_PROPERTY(pindrel::ExportPanelModel* exportPanel READ exportPanel CONSTANT)
    Q_PROPERTY(pindrel::RemovalPanelModel* removalPanel READ removalPanel CONSTANT)

public:
    static constexpr const char* kDeclinedKey = "unattendedOfferDeclined";
    static constexpr auto kInstallSettle = std::chrono::seconds(2);
    static constexpr auto kStopWithin = std::chrono::seconds(10);
    static constexpr auto kRestartWithin = std::chrono::seconds(45);
    static constexpr auto kFirstRead = std::chrono::milliseconds(300);
    static constexpr auto kNextRead = std::chrono::milliseconds(700);

    using Then = std::function<void()>;

    explicit PreferencesModel(QObject* parent = nullptr);
    ~PreferencesModel() override;

    QObject* monitor() const { return monitor_; }
    void setMonitor(QObject* monitor);
    QObject* ownerCheckObject() const { return ownerCheckObject_; }
    void setOwnerCheckObject(QObject* check);
    /// Points the model's clock, settings, tray item, removal and file manager elsewhere (tests).
    void replaceSetup(PreferencesSetup setup);
    /// For a check that is no QObject (tests).
    void setOwnerCheck(OwnerCheck* check) { ownerCheck_ = check; }
    /// For a monitor that is no QObject (tests).
    void setEngineStarts(EngineStarts* starts) { starts_ = starts; }

    bool busy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<QString>& note() const { return note_; }
    QString errorText() const { return error_.value_or(QString()); }
    QString noteText() const { return note_.value_or(QString()); }
    AgentPanelModel* agentPanel() const { return agentPanel_; }
    MenuBarPanelModel* menuBarPanel() const { return menuBarPanel_; }
    ExportPanelModel* exportPanel() const { return exportPanel_; }
    RemovalPanelModel* removalPanel() const { return removalPanel_; }

    /// Re-reads everything: the agent, the export settings, the tray item, the removal plan. Emits `loaded`.
    Q_INVOKABLE void load();
    void load(Then then);

    // The actions; each emits `actionFinished` at its end.
    /// Sets the export folder; once the engine took it, the removal plan is made again for it.
    Q_INVOKABLE void setExportRoot(const QString& path);
    /// The folder chooser's answer: its local path, without percent escapes.
    Q_INVOKABLE void setExportFolder(const QUrl& folder) { setExportRoot(folder.toLocalFile()); }
    Q_INVOKABLE void install();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void stopEngine();
    Q_INVOKABLE void startEngine();
    Q_INVOKABLE void restartEngineNow();
    Q_INVOKABLE void showMenuBarItem();
    Q_INVOKABLE void removePindrel(bool deletingData);
    /// Shows the engine's log in the file manager (its folder when no file manager answers). Changes nothing.
    Q_INVOKABLE void revealLog();

signals:
    void monitorChanged();
    void ownerCheckChanged();
    void busyChanged();
    void errorChanged();
    void noteChanged();
    void loaded();
    void actionFinished();

private slots:
    /// The window's monitor saw the engine come or go (stopped from the tray, say): the engine's section follows.
    void followEngine();

private:
    struct MenuBarState {
        bool showing = false;
        bool installed = false;
    };

    void readAgent(Then then);
    void readExports(Then then);
    void readMenuBar(Then then);
    void readPlan(Then then);
    void settle(bool answering, AlarmClock::Seconds within, std::optional<std::string> epochBefore, Then then);
    void settleStep(bool answering, AlarmClock::TimePoint deadline, std::optional<std::string> epochBefore, Then then);
    bool settled(bool answering, const std::optional<std::string>& epochBefore) const;
    void readEpoch(Then then);
    void after(AlarmClock::Seconds delay, Then then);
    void startTheEngine(Then then);
    void finish();
    QString message(const std::exception_ptr& failure) const;
    QString reasonPointer() const;

    void setBusy(bool on);
    void setError(std::optional<QString> text);
    void setNote(std::optional<QString> text);
    const std::optional<AgentState>& agent() const { return agentPanel_->agent(); }
    const std::optional<bool>& engineAnswering() const { return agentPanel_->engineAnswering(); }

    QPointer<QObject> monitor_;
    EngineStarts* starts_ = nullptr;
    QPointer<QObject> ownerCheckObject_;
    OwnerCheck* ownerCheck_ = nullptr;
    PreferencesSetup setup_;

    AgentPanelModel* agentPanel_ = new AgentPanelModel(this);
    MenuBarPanelModel* menuBarPanel_ = new MenuBarPanelModel(this);
    ExportPanelModel* exportPanel_ = new ExportPanelModel(this);
    RemovalPanelModel* removalPanel_ = new RemovalPanelModel(this);
    bool busy_ = false;
    std::optional<QString> error_;
    std::optional<QString> note_;
    /// The epoch of the last status read made while waiting for a restart.
    std::optional<std::string> epoch_;

    std::uint64_t nextWait_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Alarm>> waits_;
    // Last, so that it is destroyed first: stopping the work in flight before the fields go.
    EngineJobs jobs_{this};
};

} // namespace pindrel
