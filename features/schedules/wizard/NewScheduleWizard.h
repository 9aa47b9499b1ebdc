#pragma once
// The new-schedule wizard's state and rules: the draft being edited, the step shown and when it may be
// left, the texts of every step, and the save, which asks the owner check first when the draft lets a
// schedule write with nobody present. Saving goes through the schedules model.

#include "features/runs/presence/OwnerCheck.h"
#include "features/runs/presence/PresenceCheck.h"
#include "features/schedules/model/SchedulesModel.h"
#include "records/schedules/NewSchedule.h"
#include "records/schedules/Schedule.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class NewScheduleWizard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The screen's SchedulesModel: its plans, and where the draft is saved.
    Q_PROPERTY(pindrel::SchedulesModel* schedules READ schedulesObject WRITE setSchedulesObject NOTIFY inputsChanged)
    /// The owner check (a PresenceCheck) asked before an auto-apply schedule is saved.
    Q_PROPERTY(pindrel::PresenceCheck* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY inputsChanged)
    /// The id of the schedule being edited; "" creates a new one. Set once, when the sheet opens.
    Q_PROPERTY(QString editingID READ editingID WRITE setEditingID NOTIFY editingChanged)

    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingChanged)
    Q_PROPERTY(QString title READ title NOTIFY editingChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY editingChanged)
    Q_PROPERTY(QVariantList rail READ rail NOTIFY stepChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY stepChanged)
    Q_PROPERTY(bool canContinue READ canLeaveCurrentStep NOTIFY canContinueChanged)
    Q_PROPERTY(QString finalLabel READ finalLabel NOTIFY editingChanged)
    Q_PROPERTY(QString reviewSubtitle READ reviewSubtitle NOTIFY editingChanged)

    // The draft, field by field.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString planID READ planID WRITE setPlanID NOTIFY planChanged)
    Q_PROPERTY(QString cadence READ cadence WRITE setCadence NOTIFY cadenceChanged)
    Q_PROPERTY(qint64 intervalSeconds READ intervalSeconds WRITE setIntervalSeconds NOTIFY cadenceChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY cadenceChanged)
    Q_PROPERTY(int minuteOfHour READ minuteOfHour WRITE setMinuteOfHour NOTIFY cadenceChanged)
    /// Bit i is day i, Sunday first; seven bits, so an int that QML reads as a number.
    Q_PROPERTY(int weekdays READ weekdays NOTIFY cadenceChanged)
    Q_PROPERTY(int monthDay READ monthDay WRITE setMonthDay NOTIFY cadenceChanged)
    Q_PROPERTY(QString timezone READ timezone WRITE setTimezone NOTIFY cadenceChanged)
    Q_PROPERTY(QString onMissed READ onMissed WRITE setOnMissed NOTIFY behaviourChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY behaviourChanged)
    Q_PROPERTY(bool autoApply READ autoApply WRITE setAutoApply NOTIFY behaviourChanged)
    /// The row limit as the field shows it: what was typed into it while the step shows, else the stored
    /// limit in plain digits, no grouping.
    Q_PROPERTY(QString rowLimitText READ rowLimitText WRITE setRowLimitText NOTIFY behaviourChanged)

    // Menus and texts of the steps.
    /// {id, label} per item: "Pick the plan to compare" (id "") then the plans.
    Q_PROPERTY(QVariantList planChoices READ planChoices NOTIFY plansChanged)
    Q_PROPERTY(int planIndex READ planIndex NOTIFY planChanged)
    /// {seconds, label} per interval choice.
    Q_PROPERTY(QVariantList intervalChoices READ intervalChoices CONSTANT)
    /// -1 when the draft's interval is none of the choices.
    Q_PROPERTY(int intervalIndex READ intervalIndex NOTIFY cadenceChanged)
    Q_PROPERTY(QStringList zones READ zones CONSTANT)
    /// -1 when the draft's zone is not listed.
    Q_PROPERTY(int zoneIndex READ zoneIndex NOTIFY cadenceChanged)
    Q_PROPERTY(QStringList weekdayLabels READ weekdayLabels CONSTANT)
    Q_PROPERTY(QString monthDayNote READ monthDayNote NOTIFY cadenceChanged)
    Q_PROPERTY(QString cadenceSentence READ cadenceSentence NOTIFY cadenceChanged)
    Q_PROPERTY(QString reviewPlan READ reviewPlan NOTIFY planChanged)
    Q_PROPERTY(QString reviewMissed READ reviewMissed NOTIFY behaviourChanged)
    Q_PROPERTY(QString reviewEnabled READ reviewEnabled NOTIFY behaviourChanged)
    Q_PROPERTY(QString reviewAutoApply READ reviewAutoApply NOTIFY behaviourChanged)
    Q_PROPERTY(QString timingNote READ timingNoteText NOTIFY cadenceChanged)
    Q_PROPERTY(QString writeOrReport READ writeOrReport NOTIFY writeOrReportChanged)
    Q_PROPERTY(int writeOrReportRole READ writeOrReportRole NOTIFY behaviourChanged)

public:
    explicit NewScheduleWizard(QObject* parent = nullptr);
    /// A wizard for a new schedule (`editing` none) or for the listed schedule given.
    NewScheduleWizard(SchedulesModel* schedules, OwnerCheck* check, std::optional<DaemonSchedule> editing,
                      QObject* parent = nullptr);

    SchedulesModel* schedulesObject() const { return schedules_; }
    void setSchedulesObject(SchedulesModel* model);
    PresenceCheck* ownerCheckObject() const { return checkObject_; }
    void setOwnerCheckObject(PresenceCheck* check);
    QString editingID() const { return editingID_; }
    void setEditingID(const QString& id);
    void setLocale(const QLocale& locale) { locale_ = locale; }

    const NewSchedule& draft() const { return draft_; }
    NewSchedule& editDraft() { return draft_; }
    const std::optional<DaemonSchedule>& editing() const { return editing_; }

    int step() const { return step_; }
    bool saving() const { return saving_; }
    bool isEditing() const { return editing_.has_value(); }
    QString title() const;
    QString subtitle() const;
    QVariantList rail() const;
    QString footerText() const;
    bool canLeaveCurrentStep() const;
    QString finalLabel() const;
    QString reviewSubtitle() const;

    QString name() const { return QString::fromStdString(draft_.name); }
    void setName(const QString& v);
    QString planID() const { return QString::fromStdString(draft_.planID); }
    void setPlanID(const QString& v);
    QString cadence() const { return QString::fromStdString(draft_.cadence); }
    void setCadence(const QString& v);
    qint64 intervalSeconds() const { return draft_.intervalSeconds; }
    void setIntervalSeconds(qint64 v);
    int hour() const { return static_cast<int>(draft_.minute / 60); }
    void setHour(int v);
    int minuteOfHour() const { return static_cast<int>(draft_.minute % 60); }
    void setMinuteOfHour(int v);
    int weekdays() const { return int(draft_.weekdays); }
    int monthDay() const { return static_cast<int>(draft_.monthDay); }
    void setMonthDay(int v);
    QString timezone() const { return QString::fromStdString(draft_.timezone); }
    void setTimezone(const QString& v);
    QString onMissed() const { return QString::fromStdString(draft_.onMissed); }
    void setOnMissed(const QString& v);
    bool enabled() const { return draft_.enabled; }
    void setEnabled(bool v);
    bool autoApply() const { return draft_.autoApply; }
    void setAutoApply(bool v);
    QString rowLimitText() const { return rowLimitTyped_.value_or(QString::number(draft_.maxPlannedRows)); }
    void setRowLimitText(const QString& typed);

    QVariantList planChoices() const;
    int planIndex() const;
    QVariantList intervalChoices() const;
    int intervalIndex() const;
    QStringList zones() const;
    int zoneIndex() const;
    QStringList weekdayLabels() const;
    QString monthDayNote() const;
    QString cadenceSentence() const;
    QString reviewPlan() const;
    QString reviewMissed() const;
    QString reviewEnabled() const;
    QString reviewAutoApply() const;
    std::optional<QString> timingNote() const;
    QString timingNoteText() const { return timingNote().value_or(QString()); }
    QString writeOrReport() const;
    int writeOrReportRole() const;

    Q_INVOKABLE bool isDaySelected(int day) const { return (draft_.weekdays >> day) & 1; }
    Q_INVOKABLE void toggleDay(int day);
    /// Continue: the next step, when the current one may be left.
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    /// The final button: asks the owner check when needed, then creates or updates; `dismissed` follows a
    /// save the engine took.
    Q_INVOKABLE void save();

    void classBegin() override { complete_ = false; }
    void componentComplete() override;

signals:
    // A keystroke in one field notifies its own group only.
    void inputsChanged();
    void editingChanged();
    void stepChanged();
    /// Continue may be pressed: the step and every field it checks.
    void canContinueChanged();
    void nameChanged();
    /// The plan chosen, or the plans it is named from.
    void planChanged();
    void cadenceChanged();
    void behaviourChanged();
    /// The auto-apply choice, its row limit or the plan's target.
    void writeOrReportChanged();
    void savingChanged();
    void plansChanged();
    /// The sheet should close: the schedule was saved.
    void dismissed();

private:
    using Signal = void (NewScheduleWizard::*)();
    /// Edits the draft; `group` and whatever is worked out from it notify when the draft changed.
    bool changeDraft(const std::function<void(NewSchedule&)>& edit, Signal group);
    void moveTo(int step);
    /// The plans listed or the wizard's schedules model changed.
    void notifyPlans();
    /// A draft or a step of its own: everything the wizard shows may change.
    void notifyAll();
    void send(const NewSchedule& draft);
    void refuse(const QString& why);
    void setSaving(bool saving);
    const std::vector<SavedPlan>& plans() const;

    QPointer<SchedulesModel> schedules_;
    OwnerCheck* check_ = nullptr;
    QPointer<PresenceCheck> checkObject_;
    QMetaObject::Connection plansConnection_;
    /// Read from the schedules model once both are set and the object is complete.
    void resolveEditing();

    QString editingID_;
    bool complete_ = true;
    std::optional<DaemonSchedule> editing_;
    NewSchedule first_;
    NewSchedule draft_;
    /// What the user typed into the row limit field; the field is never rewritten under the keys. A step
    /// shown afresh shows the stored limit.
    std::optional<QString> rowLimitTyped_;
    int step_ = 0;
    bool saving_ = false;
    QLocale locale_ = QLocale::system();
};

} // namespace pindrel
