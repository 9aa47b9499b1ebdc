#pragma once
// The mapping editor page's state and rules over the editor's MappingModel: what the header, the drift
// banner or unmanaged-tables note, the error note, the phase panels, the engine notes and the totals bar
// show, the plan name the save sheet edits, and the page's actions. The view only lays these out.
//
// Engine work goes through the model; a page that goes away stops nothing the model runs, and an answer
// that comes back after it has gone is dropped.

#include "features/mapping/model/MappingModel.h"
#include "features/runs/engine/GroupNotifier.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class MappingPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The editor's MappingModel. Setting one runs the page's opening work: the connections are read when
    /// the model has none, then the saved plan's name is copied into `planName`.
    Q_PROPERTY(pindrel::MappingModel* mapping READ mapping WRITE setMapping NOTIFY mappingChanged)
    /// "choosingEndpoints", "discovering", "ready" or "failed".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY phaseChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY actionsChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY planChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY actionsChanged)
    Q_PROPERTY(bool showsCheckSchemas READ showsCheckSchemas NOTIFY planChanged)
    Q_PROPERTY(bool checkSchemasEnabled READ checkSchemasEnabled NOTIFY actionsChanged)
    Q_PROPERTY(QString checkSchemasHelp READ checkSchemasHelp NOTIFY actionsChanged)
    Q_PROPERTY(bool showsCompareDDL READ showsCompareDDL NOTIFY actionsChanged)
    Q_PROPERTY(bool canReadSchemas READ canReadSchemas NOTIFY actionsChanged)
    /// The drift report is not clean: the banner shows `drift` (DriftWords's banner value).
    Q_PROPERTY(bool showsDrift READ showsDrift NOTIFY driftChanged)
    Q_PROPERTY(QVariantMap drift READ drift NOTIFY driftChanged)
    /// Empty when there is no note to show.
    Q_PROPERTY(QString unmanagedNote READ unmanagedNote NOTIFY driftChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    /// {summary, remedy, symbol, role} per engine note, in order.
    Q_PROPERTY(QVariantList engineNotes READ engineNotes NOTIFY notesChanged)
    /// {value, label, role, dot} per figure; empty without a summary.
    Q_PROPERTY(QVariantList totals READ totals NOTIFY totalsChanged)
    Q_PROPERTY(QString totalsError READ totalsError NOTIFY totalsChanged)
    Q_PROPERTY(QString planName READ planName WRITE setPlanName NOTIFY planNameChanged)
    Q_PROPERTY(bool showingSave READ showingSave WRITE setShowingSave NOTIFY showingSaveChanged)
    /// Check Schemas was pressed while the editor holds unsaved edits: the view asks before they go.
    Q_PROPERTY(bool confirmingCheck READ confirmingCheck NOTIFY confirmingCheckChanged)

public:
    explicit MappingPage(QObject* parent = nullptr);

    MappingModel* mapping() const { return model_; }
    void setMapping(MappingModel* mapping);

    QString phase() const;
    QString failure() const;
    QString title() const;
    bool busy() const;
    QString saveTitle() const;
    bool saveEnabled() const;
    bool showsCheckSchemas() const;
    bool checkSchemasEnabled() const;
    QString checkSchemasHelp() const;
    bool showsCompareDDL() const;
    bool canReadSchemas() const;
    bool showsDrift() const;
    QVariantMap drift() const;
    QString unmanagedNote() const;
    bool hasError() const;
    QString error() const;
    QVariantList engineNotes() const;
    QVariantList totals() const;
    QString totalsError() const;
    const QString& planName() const { return planName_; }
    void setPlanName(const QString& name);
    bool showingSave() const { return showingSave_; }
    void setShowingSave(bool showing);
    bool confirmingCheck() const { return confirmingCheck_; }

    Q_INVOKABLE void dismissError();
    /// Saves under `planName` exactly as typed; the sheet closes only when the save succeeds.
    Q_INVOKABLE void save();
    Q_INVOKABLE void readSchemas();
    /// Checks the saved plan for drift, first asking when unsaved edits would be replaced.
    Q_INVOKABLE void checkSchemas();
    Q_INVOKABLE void confirmCheckSchemas();
    Q_INVOKABLE void cancelCheckSchemas();
    /// Has the engine fold into the plan what it can.
    Q_INVOKABLE void applyDrift();
    /// Asks the host for the DDL comparison of the four ends, or says why it cannot.
    Q_INVOKABLE void compareDDL();

signals:
    void mappingChanged();
    void phaseChanged();
    /// The saved plan: its name and the actions only a saved plan has.
    void planChanged();
    /// What may be pressed now: of the phase, the ends, the saved plan and work under way.
    void actionsChanged();
    void driftChanged();
    void errorChanged();
    void notesChanged();
    void totalsChanged();
    void planNameChanged();
    void showingSaveChanged();
    void confirmingCheckChanged();
    /// {sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase, sourceEngine, targetEngine},
    /// engines by their wire names.
    void compareRequested(const QVariantMap& request);

private:
    /// The model changed: the groups that read differently notify.
    void refresh() { shown_.notify(); }
    void appear();
    void followSavedPlanName();
    void setConfirmingCheck(bool confirming);

    QPointer<MappingModel> model_;
    QString planName_;
    bool showingSave_ = false;
    bool confirmingCheck_ = false;
    /// The saved plan's name as last seen, so only a change of it reaches `planName`.
    std::optional<QString> seenPlanName_;
    GroupNotifier shown_{this, {&MappingPage::phaseChanged, &MappingPage::planChanged, &MappingPage::actionsChanged,
                                &MappingPage::driftChanged, &MappingPage::errorChanged, &MappingPage::notesChanged,
                                &MappingPage::totalsChanged}};
};

} // namespace pindrel
