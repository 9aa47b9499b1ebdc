/*
 * Holds the draft of a new or edited schedule, leads it through four steps and sends it to the
 * schedules model. The setters change the draft through changeDraft(), which emits only the
 * signals the change calls for, and canLeaveCurrentStep() guards both moving on and saving. first_
 * keeps the draft as opened, for the note about changed timing. save() runs from the last step,
 * passes the owner check when the draft gains write permission, and ends in send() or refuse().
 * saving_ stays on from the press until the result is known, which blocks a second save.
 */
#include "features/schedules/wizard/NewScheduleWizard.h"

#include "design/theme/StatusRole.h"
#include "features/schedules/text/ScheduleText.h"
#include "features/schedules/text/WizardText.h"
#include "features/schedules/wizard/TimeZones.h"

#include <algorithm>

namespace pindrel {

namespace {

/// Spaces and tabs only: a name of other white space still counts as typed.
QString trimSpacesAndTabs(const std::string& text)
{
    // Only the front is cut, which is enough to tell whether anything is left: " \t" gives an
    // empty string and " a " gives "a ".
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? QString() : QString::fromStdString(text.substr(first));
}

const std::vector<SavedPlan>& noPlans()
{
    // plans() returns a reference, so the empty list used without a model has to outlive the call.
    static const std::vector<SavedPlan> none;
    return none;
}

} // namespace

NewScheduleWizard::NewScheduleWizard(QObject* parent) : QObject(parent) { first_ = draft_; }

NewScheduleWizard::NewScheduleWizard(SchedulesModel* schedules, OwnerCheck* check,
                                     std::optional<DaemonSchedule> editing, QObject* parent)
    : QObject(parent), check_(check)
{
    // Called before editingID_ is filled, so it does not go on to resolveEditing(); the draft is
    // taken below from the schedule passed in, not looked up in the model.
    setSchedulesObject(schedules);
    editing_ = std::move(editing);
    if (editing_)
        editingID_ = QString::fromStdString(editing_->id);
    if (editing_)
        draft_ = NewSchedule(*editing_);
    first_ = draft_;
}

void NewScheduleWizard::setSchedulesObject(SchedulesModel* model)
{
    if (model == schedules_)
        return;
    // Without this the former model would go on announcing its plans to this wizard.
    QObject::disconnect(plansConnection_);
    schedules_ = model;
    if (model)
        plansConnection_ = connect(model, &SchedulesModel::plansChanged, this, &NewScheduleWizard::notifyPlans);
    emit inputsChanged();
    notifyPlans();
    // The id may have been set before the model it has to be looked up in. Looking it up again
    // starts the draft over.
    if (!editingID_.isEmpty())
        resolveEditing();
}

void NewScheduleWizard::setOwnerCheckObject(PresenceCheck* check)
{
    if (check == checkObject_)
        return;
    checkObject_ = check;
    check_ = check;
    emit inputsChanged();
}

void NewScheduleWizard::setEditingID(const QString& id)
{
    if (id == editingID_)
        return;
    editingID_ = id;
    resolveEditing();
}

void NewScheduleWizard::componentComplete()
{
    complete_ = true;
    resolveEditing();
}

void NewScheduleWizard::resolveEditing()
{
    // QML sets properties in no order to rely on, so the lookup waits until componentComplete(),
    // when both the model and the id have been given.
    if (!complete_)
        return;
    // Without a model or an id the wizard starts on a fresh NewSchedule.
    editing_ = schedules_ && !editingID_.isEmpty() ? schedules_->schedule(editingID_.toStdString()) : std::nullopt;
    draft_ = editing_ ? NewSchedule(*editing_) : NewSchedule();
    // Taken after the conversion to a draft, so timingNote() compares two drafts filled in the
    // same way and untouched fields do not show up as changes.
    first_ = draft_;
    rowLimitTyped_.reset();
    step_ = 0;
    notifyAll();
}

void NewScheduleWizard::notifyPlans()
{
    // A new plan list can also move planIndex() and change the target's name inside
    // writeOrReport(), so their signals go out as well.
    emit plansChanged();
    emit planChanged();
    emit writeOrReportChanged();
}

void NewScheduleWizard::notifyAll()
{
    emit editingChanged();
    emit stepChanged();
    emit canContinueChanged();
    emit nameChanged();
    emit planChanged();
    emit cadenceChanged();
    emit behaviourChanged();
    emit writeOrReportChanged();
}

const std::vector<SavedPlan>& NewScheduleWizard::plans() const
{
    return schedules_ ? schedules_->plans() : noPlans();
}

bool NewScheduleWizard::changeDraft(const std::function<void(NewSchedule&)>& edit, Signal group)
{
    NewSchedule next = draft_;
    edit(next);
    // An edit that leaves the draft equal emits nothing, so a view that writes back the value it
    // was given cannot start a signal loop.
    if (next == draft_)
        return false;
    // Both are worked out from the old draft and must be read before it is replaced; afterwards
    // the comparisons below would find no difference.
    const bool could = canLeaveCurrentStep();
    const QString report = writeOrReport();
    draft_ = std::move(next);
    // Calls the signal the setter passed in as a member pointer.
    emit(this->*group)();
    if (writeOrReport() != report)
        emit writeOrReportChanged();
    if (canLeaveCurrentStep() != could)
        emit canContinueChanged();
    return true;
}

// --- frame -------------------------------------------------------------------------------------------

QString NewScheduleWizard::title() const
{
    return scheduletext::wizardTitle(isEditing());
}

QString NewScheduleWizard::subtitle() const
{
    return scheduletext::wizardSubtitle(isEditing());
}

QVariantList NewScheduleWizard::rail() const { return scheduletext::railSteps(step_); }

QString NewScheduleWizard::footerText() const
{
    return scheduletext::stepText(step_);
}

bool NewScheduleWizard::canLeaveCurrentStep() const
{
    switch (step_) {
    case 0:
        // A name of spaces and tabs does not count, and the empty id is the menu's first item,
        // which stands for no plan.
        return !trimSpacesAndTabs(draft_.name).isEmpty() && !draft_.planID.empty();
    case 1:
        // Weekly is the one cadence that can be left without any day to run on.
        return draft_.cadence != "weekly" || draft_.weekdays != 0;
    case 2:
        // rowLimitFromText() gives 0 for text it cannot read, so a bad limit holds the user here,
        // but only while auto-apply is on.
        return !draft_.autoApply || draft_.maxPlannedRows > 0;
    default:
        return !draft_.planID.empty() && !draft_.name.empty();
    }
}

QString NewScheduleWizard::finalLabel() const
{
    return scheduletext::finalLabel(isEditing());
}

QString NewScheduleWizard::reviewSubtitle() const
{
    return scheduletext::reviewSubtitle(isEditing());
}

void NewScheduleWizard::next()
{
    if (step_ >= 3 || !canLeaveCurrentStep())
        return;
    moveTo(step_ + 1);
}

void NewScheduleWizard::back()
{
    if (step_ <= 0)
        return;
    moveTo(step_ - 1);
}

void NewScheduleWizard::moveTo(int step)
{
    // Both depend on the step or the typed text, so they are read before either changes, to tell
    // afterwards which signals are due.
    const bool could = canLeaveCurrentStep();
    const QString limit = rowLimitText();
    step_ = step;
    // A step shown afresh shows the stored row limit.
    rowLimitTyped_.reset();
    emit stepChanged();
    if (canLeaveCurrentStep() != could)
        emit canContinueChanged();
    if (rowLimitText() != limit)
        emit behaviourChanged();
}

// --- draft fields ------------------------------------------------------------------------------------

void NewScheduleWizard::setName(const QString& v)
{
    changeDraft([&](NewSchedule& d) { d.name = v.toStdString(); }, &NewScheduleWizard::nameChanged);
}
void NewScheduleWizard::setPlanID(const QString& v)
{
    changeDraft([&](NewSchedule& d) { d.planID = v.toStdString(); }, &NewScheduleWizard::planChanged);
}
void NewScheduleWizard::setCadence(const QString& v)
{
    changeDraft([&](NewSchedule& d) { d.cadence = v.toStdString(); }, &NewScheduleWizard::cadenceChanged);
}
void NewScheduleWizard::setIntervalSeconds(qint64 v)
{
    changeDraft([&](NewSchedule& d) { d.intervalSeconds = v; }, &NewScheduleWizard::cadenceChanged);
}
void NewScheduleWizard::setHour(int v)
{
    // Replaces the hour and keeps the minute: at 545, which is 09:05, an hour of 30 is clamped to
    // 23 and gives 23 * 60 + 5 = 1385, or 23:05.
    changeDraft([&](NewSchedule& d) { d.minute = std::clamp(v, 0, 23) * 60 + d.minute % 60; }, &NewScheduleWizard::cadenceChanged);
}
void NewScheduleWizard::setMinuteOfHour(int v)
{
    // The integer division drops the old minute: 545 / 60 * 60 = 540, and 75 is clamped to 59,
    // which gives 599, or 09:59.
    changeDraft([&](NewSchedule& d) { d.minute = d.minute / 60 * 60 + std::clamp(v, 0, 59); }, &NewScheduleWizard::cadenceChanged);
}
void NewScheduleWizard::setMonthDay(int v)
{
    changeDraft([&](NewSchedule& d) { d.monthDay = v; }, &NewScheduleWizard::cadenceChanged);
}
void NewScheduleWizard::setTimezone(const QString& v)
{
    changeDraft([&](NewSchedule& d) { d.timezone = v.toStdString(); }, &NewScheduleWizard::cadenceChanged);
}
void NewScheduleWizard::setOnMissed(const QString& v)
{
    changeDraft([&](NewSchedule& d) { d.onMissed = v.toStdString(); }, &NewScheduleWizard::behaviourChanged);
}
void NewScheduleWizard::setEnabled(bool v)
{
    changeDraft([&](NewSchedule& d) { d.enabled = v; }, &NewScheduleWizard::behaviourChanged);
}
void NewScheduleWizard::setAutoApply(bool v)
{
    changeDraft([&](NewSchedule& d) { d.autoApply = v; }, &NewScheduleWizard::behaviourChanged);
}
void NewScheduleWizard::setRowLimitText(const QString& typed)
{
    const std::int64_t limit = scheduletext::rowLimitFromText(typed);
    // Read before the typed text is replaced, to see whether the field's text changes.
    const QString shown = rowLimitText();
    rowLimitTyped_ = typed;
    // Different text can mean the same limit, as "5000" and "5,000" do. changeDraft() then stays
    // silent, so the signal is sent here when the shown text differs.
    if (!changeDraft([&](NewSchedule& d) { d.maxPlannedRows = limit; }, &NewScheduleWizard::behaviourChanged)
        && rowLimitText() != shown)
        emit behaviourChanged();
}
void NewScheduleWizard::toggleDay(int day)
{
    if (day < 0 || day > 6)
        return;
    // Flips one bit: a set of 2, Monday, becomes 10 when day 3 is toggled, and 2 again the next
    // time. The range test above keeps the shift within the seven weekday bits.
    changeDraft([&](NewSchedule& d) { d.weekdays ^= std::int64_t{1} << day; }, &NewScheduleWizard::cadenceChanged);
}

// --- menus and texts ---------------------------------------------------------------------------------

QVariantList NewScheduleWizard::planChoices() const
{
    // The entry without a plan comes first, which is why planIndex() adds one to a plan's place in
    // the list.
    QVariantList out{QVariantMap{{QStringLiteral("id"), QString()},
                                 {QStringLiteral("label"), scheduletext::pickPlan()}}};
    for (const SavedPlan& plan : plans())
        out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(plan.id)},
                           {QStringLiteral("label"), scheduletext::planMenuLabel(plan)}};
    return out;
}

int NewScheduleWizard::planIndex() const
{
    if (draft_.planID.empty())
        return 0;
    const auto& list = plans();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == draft_.planID)
            return static_cast<int>(i) + 1;
    // The draft names a plan that is not in the list. That differs from 0, which means none was
    // picked.
    return -1;
}

QVariantList NewScheduleWizard::intervalChoices() const
{
    QVariantList out;
    // The value is stored as qint64 explicitly, because std::int64_t can be another type of the
    // same size on some platforms.
    for (const std::int64_t seconds : scheduletext::kIntervalChoices)
        out << QVariantMap{{QStringLiteral("seconds"), QVariant::fromValue<qint64>(seconds)},
                           {QStringLiteral("label"), scheduletext::intervalLabel(seconds)}};
    return out;
}

int NewScheduleWizard::intervalIndex() const
{
    const auto& choices = scheduletext::kIntervalChoices;
    const auto found = std::find(choices.begin(), choices.end(), draft_.intervalSeconds);
    // A schedule may hold an interval the menu does not offer: 3600 gives index 2, 5400 gives -1.
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

QStringList NewScheduleWizard::zones() const { return scheduletext::zones(); }

int NewScheduleWizard::zoneIndex() const
{
    return static_cast<int>(scheduletext::zones().indexOf(QString::fromStdString(draft_.timezone)));
}

QStringList NewScheduleWizard::weekdayLabels() const { return scheduletext::weekdayLabels(); }

QString NewScheduleWizard::monthDayNote() const
{
    // The draft keeps its month day under other cadences too, where the note would make no sense.
    return draft_.cadence == "monthly" ? scheduletext::monthDayNote(draft_.monthDay) : QString();
}

QString NewScheduleWizard::cadenceSentence() const { return scheduletext::cadenceSentence(draft_); }
QString NewScheduleWizard::reviewPlan() const { return scheduletext::planName(plans(), draft_.planID); }

QString NewScheduleWizard::reviewMissed() const { return scheduletext::reviewMissed(draft_.onMissed); }

QString NewScheduleWizard::reviewEnabled() const { return scheduletext::yesNo(draft_.enabled); }
QString NewScheduleWizard::reviewAutoApply() const { return scheduletext::reviewAutoApply(draft_, locale_); }

std::optional<QString> NewScheduleWizard::timingNote() const
{
    // A new schedule has no earlier timing that could have changed.
    return isEditing() ? scheduletext::timingNote(first_, draft_) : std::nullopt;
}

QString NewScheduleWizard::writeOrReport() const
{
    return scheduletext::writeOrReport(draft_, scheduletext::targetName(plans(), draft_.planID), locale_);
}

int NewScheduleWizard::writeOrReportRole() const
{
    return static_cast<int>(draft_.autoApply ? StatusRole::danger : StatusRole::ok);
}

// --- saving ------------------------------------------------------------------------------------------

void NewScheduleWizard::setSaving(bool saving)
{
    if (saving_ == saving)
        return;
    saving_ = saving;
    emit savingChanged();
}

void NewScheduleWizard::save()
{
    // Only from the review step, and not while another save is under way.
    if (saving_ || step_ != 3 || !canLeaveCurrentStep() || !schedules_)
        return;
    // What the owner approves is what is sent: the draft as it stands at the press.
    const NewSchedule draft = draft_;
    // Set before the owner is asked, so a second press during the question does nothing. Every way
    // out from here has to end in setSaving(false), through refuse() or send().
    setSaving(true);
    if (!scheduletext::needsOwnerCheck(editing_, draft)) {
        send(draft);
        return;
    }
    if (!check_) {
        refuse(scheduletext::noOwnerCheck());
        return;
    }
    const QString reason =
        scheduletext::ownerCheckReason(draft, scheduletext::targetName(plans(), draft.planID), locale_);
    // The answer may come after the wizard is gone; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<NewScheduleWizard> self(this);
    check_->confirm(reason, [self, draft](PresenceOutcome outcome) {
        if (!self)
            return;
        switch (outcome.kind) {
        case PresenceOutcome::Kind::confirmed:
            self->send(draft);
            return;
        case PresenceOutcome::Kind::cancelled:
            self->refuse(scheduletext::notConfirmed());
            return;
        case PresenceOutcome::Kind::unavailable:
            self->refuse(scheduletext::identityUnavailable(outcome.message));
            return;
        }
    });
}

void NewScheduleWizard::refuse(const QString& why)
{
    // The reason is shown through the model's error. The draft is left as it is, so the user can
    // try again.
    if (schedules_)
        schedules_->setError(why);
    setSaving(false);
}

void NewScheduleWizard::send(const NewSchedule& draft)
{
    // Tested again because the model can be taken away while the owner is being asked.
    if (!schedules_) {
        setSaving(false);
        return;
    }
    QPointer<NewScheduleWizard> self(this);
    auto done = [self](bool saved) {
        if (!self)
            return;
        self->setSaving(false);
        // On failure dismissed() is not emitted and the draft keeps its values; saving has already
        // been switched off, so another try is possible.
        if (saved)
            emit self->dismissed();
    };
    // The id comes from the saved schedule, since the draft passed along is the same type for a
    // new one and an edit.
    if (editing_)
        schedules_->update(editing_->id, draft, done);
    else
        schedules_->create(draft, done);
}

} // namespace pindrel
