#pragma once
// The preferences page's model: its inputs, the reads that fill its four panels, and the page's one busy,
// error and note line. Each panel's state and buttons live in that panel's own model, held here. Settings
// of this computer, not of a project.
//
// Lives on the GUI thread; engine calls, systemctl, the bus and file work run off it (EngineWork).

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/preferences/model/AgentPanelModel.h"
#include "features/preferences/model/ExportPanelModel.h"
#include "features/preferences/model/MenuBarPanelModel.h"
#include "features/preferences/model/PanelHost.h"
#include "features/preferences/model/PreferencesSetup.h"
#include "features/preferences/model/RemovalPanelModel.h"
#include "features/runs/engine/EngineHealth.h"
#include "features/runs/engine/ScreenModel.h"
#include "features/runs/presence/PresenceCheck.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class PreferencesModel : public pindrel::ScreenModel, private PanelHost {
    Q_OBJECT
    QML_ELEMENT
    /// The window's engine monitor: the engine's section follows it, and as an EngineStarts it makes the
    /// explicit start and holds starts on removal.
    Q_PROPERTY(pindrel::EngineHealth* monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    /// The owner check asked before data is deleted.
    Q_PROPERTY(pindrel::PresenceCheck* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY ownerCheckChanged)

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// Empty for none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString note READ noteText NOTIFY noteChanged)
    Q_PROPERTY(pindrel::AgentPanelModel* agentPanel READ agentPanel CONSTANT)
    Q_PROPERTY(pindrel::MenuBarPanelModel* menuBarPanel READ menuBarPanel CONSTANT)
    Q_PROPERTY(pindrel::ExportPanelModel* exportPanel READ exportPanel CONSTANT)
    Q_PROPERTY(pindrel::RemovalPanelModel* removalPanel READ removalPanel CONSTANT)

public:
    using Then = PanelHost::Then;

    explicit PreferencesModel(QObject* parent = nullptr);
    ~PreferencesModel() override;

    /// The active project's id, "default" without one.
    const QString& project() const override { return ScreenModel::project(); }
    EngineHealth* monitor() const { return monitor_; }
    void setMonitor(EngineHealth* monitor);
    PresenceCheck* ownerCheckObject() const { return ownerCheckObject_; }
    void setOwnerCheckObject(PresenceCheck* check);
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
    void load(Then then) override;

signals:
    void monitorChanged();
    void ownerCheckChanged();
    void busyChanged();
    void errorChanged();
    void noteChanged();
    void loaded();
    /// A panel's action has ended.
    void actionFinished();

private:
    /// The window's monitor saw the engine come or go (stopped from the tray, say): the engine's section follows.
    void followEngine();

    // What the panels' actions take from the page.
    DaemonClient client() const override { return *ScreenModel::client(); }
    const PreferencesSetup& setup() const override { return setup_; }
    EngineStarts* starts() const override { return starts_; }
    OwnerCheck* ownerCheck() const override { return ownerCheck_; }
    void readMenuBar(Then then) override;
    void readPlan(Then then) override;
    void begin() override { setBusy(true); }
    void finish() override;
    bool showsError() const override { return error_.has_value(); }
    void setError(std::optional<QString> text) override;
    void setNote(std::optional<QString> text) override;

    void readAgent(Then then);
    void readExports(Then then);
    void setBusy(bool on);

    QPointer<EngineHealth> monitor_;
    EngineStarts* starts_ = nullptr;
    QPointer<PresenceCheck> ownerCheckObject_;
    OwnerCheck* ownerCheck_ = nullptr;
    PreferencesSetup setup_;

    AgentPanelModel* agentPanel_ = new AgentPanelModel(*this, this);
    MenuBarPanelModel* menuBarPanel_ = new MenuBarPanelModel(*this, this);
    ExportPanelModel* exportPanel_ = new ExportPanelModel(*this, this);
    RemovalPanelModel* removalPanel_ = new RemovalPanelModel(*this, this);
    bool busy_ = false;
    std::optional<QString> error_;
    std::optional<QString> note_;

    // Last, so that it is destroyed first: stopping the work in flight before the fields go.
    EngineJobs jobs_{this};
};

} // namespace pindrel
