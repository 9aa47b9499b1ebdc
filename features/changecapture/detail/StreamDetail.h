#pragma once
// One stream's detail: what its page shows of the page model's newest record of the stream, its per-table
// activity and history (read when it opens, after each cycle and when the level changes), the plan re-check,
// and the policy switches, which send one change at a time, each with the latest wish for both settings.

#include "features/changecapture/model/CDCModel.h"
#include "design/kit/KeyedRows.h"
#include "features/runs/engine/GroupNotifier.h"
#include "features/runs/presence/OwnerCheck.h"
#include "features/runs/presence/PresenceCheck.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <stop_token>

namespace pindrel {

class StreamDetail : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::CDCModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString planID READ planID WRITE setPlanID NOTIFY planIDChanged)
    /// The owner check (a PresenceCheck) that guards turning delete propagation on.
    Q_PROPERTY(pindrel::PresenceCheck* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY modelChanged)

    // Of the stream record, by group: each notifies when the page model brings a record that reads
    // differently there.
    Q_PROPERTY(bool present READ present NOTIFY streamChanged)
    Q_PROPERTY(QString title READ title NOTIFY streamChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY progressChanged)
    Q_PROPERTY(bool following READ following NOTIFY streamChanged)
    Q_PROPERTY(bool showsStop READ showsStop NOTIFY streamChanged)
    /// "Resume", "Start" or empty (following, or the plan is gone): of the record and the plans.
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY startChanged)
    Q_PROPERTY(bool showsRemove READ showsRemove NOTIFY streamChanged)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY streamChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY streamChanged)
    Q_PROPERTY(int bannerRole READ bannerRole NOTIFY streamChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY streamChanged)
    Q_PROPERTY(bool showsActivity READ showsActivity NOTIFY progressChanged)
    Q_PROPERTY(QString sweeping READ sweeping NOTIFY progressChanged)
    Q_PROPERTY(QString activityDetail READ activityDetail NOTIFY progressChanged)
    Q_PROPERTY(QString sweepRate READ sweepRate NOTIFY progressChanged)
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY progressChanged)
    Q_PROPERTY(bool showsSchemaAlert READ showsSchemaAlert NOTIFY schemaChanged)
    Q_PROPERTY(QString schemaAlertLine READ schemaAlertLine NOTIFY schemaChanged)
    Q_PROPERTY(QString schemaStatement READ schemaStatement NOTIFY schemaChanged)
    Q_PROPERTY(QString position READ position NOTIFY progressChanged)
    Q_PROPERTY(QString eventsScanned READ eventsScanned NOTIFY progressChanged)
    Q_PROPERTY(QString inserted READ inserted NOTIFY progressChanged)
    Q_PROPERTY(QString updated READ updated NOTIFY progressChanged)
    Q_PROPERTY(QString deleted READ deleted NOTIFY progressChanged)
    Q_PROPERTY(bool deletedWarns READ deletedWarns NOTIFY progressChanged)
    Q_PROPERTY(bool allowDeletes READ allowDeletes NOTIFY streamChanged)
    Q_PROPERTY(bool disableFKChecks READ disableFKChecks NOTIFY streamChanged)
    /// What the switches show: the latest wish while a policy change is under way, else the stored value.
    /// Of the record and the wishes.
    Q_PROPERTY(bool deletesSwitch READ deletesSwitch NOTIFY switchesChanged)
    Q_PROPERTY(bool foreignKeySwitch READ foreignKeySwitch NOTIFY switchesChanged)

    // The history.
    Q_PROPERTY(pindrel::KeyedRows* activityRows READ activityRows CONSTANT)
    Q_PROPERTY(pindrel::KeyedRows* eventRows READ eventRows CONSTANT)
    /// 0 All, 1 Info, 2 Warnings, 3 Errors.
    Q_PROPERTY(int levelIndex READ levelIndex NOTIFY levelChanged)
    Q_PROPERTY(QString loadFailure READ loadFailure NOTIFY historyChanged)

    // The plan re-check.
    Q_PROPERTY(QString recheck READ recheck NOTIFY recheckChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY recheckChanged)

public:
    explicit StreamDetail(QObject* parent = nullptr);
    ~StreamDetail() override;

    CDCModel* model() const { return model_; }
    void setModel(CDCModel* model);
    QString planID() const { return planID_; }
    void setPlanID(const QString& planID);
    PresenceCheck* ownerCheckObject() const { return checkObject_; }
    void setOwnerCheckObject(PresenceCheck* check);
    void setOwnerCheck(OwnerCheck* check) { check_ = check; }

    const CDCStream* stream() const;
    bool present() const { return stream() != nullptr; }
    QString title() const;
    QString subtitle() const;
    bool following() const;
    bool showsStop() const;
    QString startLabel() const;
    bool showsRemove() const;
    QString removeTitle() const;
    QString lastError() const;
    int bannerRole() const;
    QString bannerText() const;
    bool showsActivity() const;
    QString sweeping() const;
    QString activityDetail() const;
    QString sweepRate() const;
    QVariantList metrics() const;
    bool showsSchemaAlert() const;
    QString schemaAlertLine() const;
    QString schemaStatement() const;
    QString position() const;
    QString eventsScanned() const;
    QString inserted() const;
    QString updated() const;
    QString deleted() const;
    bool deletedWarns() const;
    bool allowDeletes() const;
    bool disableFKChecks() const;
    bool deletesSwitch() const { return latestPolicy().allowDeletes; }
    bool foreignKeySwitch() const { return latestPolicy().disableFKChecks; }

    KeyedRows* activityRows() const { return activityRows_; }
    KeyedRows* eventRows() const { return eventRows_; }
    int levelIndex() const { return levelIndex_; }
    /// The level sent with the events read; none for all levels.
    std::optional<std::string> level() const;
    QString loadFailure() const { return loadFailure_; }
    QString recheck() const { return recheck_; }
    bool busy() const { return busy_; }

    /// Reads activity and then events at the current level.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void chooseLevel(int index);
    Q_INVOKABLE void stop();
    /// Emits `removed` when the engine forgot the stream.
    Q_INVOKABLE void remove();
    Q_INVOKABLE void runRecheck();
    Q_INVOKABLE void acknowledge();
    /// Turning deletes on asks the owner first; a declined check sends and shows nothing.
    Q_INVOKABLE void setDeletes(bool on);
    Q_INVOKABLE void setForeignKeyChecksOff(bool off);

signals:
    void modelChanged();
    void planIDChanged();
    /// The stream's state: whether it is there, follows, failed, and its stored policy.
    void streamChanged();
    /// Where the stream has got to: its position, counts and the table it sweeps.
    void progressChanged();
    void schemaChanged();
    void startChanged();
    void switchesChanged();
    void levelChanged();
    void historyChanged();
    void recheckChanged();
    void removed();

private:
    struct Policy {
        bool allowDeletes = false;
        bool disableFKChecks = false;
    };
    Policy latestPolicy() const;
    void requestPolicy(Policy policy);
    void sendPolicy(Policy policy);
    void streamUpdated();
    void reloadWith(std::stop_token stop);

    QPointer<CDCModel> model_;
    QString planID_;
    OwnerCheck* check_ = nullptr;
    QPointer<PresenceCheck> checkObject_;
    std::optional<std::int64_t> cycles_;
    std::stop_source cycleReload_;
    std::stop_source planReload_;
    std::stop_source ownReloads_;
    int levelIndex_ = 0;
    QString loadFailure_;
    QString recheck_;
    bool busy_ = false;
    std::optional<Policy> policyInFlight_;
    std::optional<Policy> policyQueued_;
    KeyedRows* activityRows_;
    KeyedRows* eventRows_;
    GroupNotifier shown_{this, {&StreamDetail::streamChanged, &StreamDetail::progressChanged, &StreamDetail::schemaChanged,
                                &StreamDetail::startChanged, &StreamDetail::switchesChanged}};
};

} // namespace pindrel
