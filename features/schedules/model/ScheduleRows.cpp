/*
 * Presents schedules as a flat list model for views. setSchedules takes a new list and announces
 * only what differs, and data words each role on request from the record, the locale and the
 * clock. The two texts that change merely because time passes, the next run and the last result's
 * title, are kept in times_, one entry per schedule at the same position. refreshTimes recomputes
 * them and compares, so a row is announced only when its text really moved.
 */
#include "features/schedules/model/ScheduleRows.h"

#include "features/schedules/text/DateText.h"
#include "features/schedules/text/ScheduleText.h"
#include "records/runs/RunClock.h"

#include <chrono>

namespace pindrel {

ScheduleRows::ScheduleRows(QObject* parent)
    : QAbstractListModel(parent),
      now_([] { return runs::now(); })
{
}

int ScheduleRows::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : static_cast<int>(schedules_.size());
}

QHash<int, QByteArray> ScheduleRows::roleNames() const
{
    // Views bind to these names, so renaming one breaks the delegates that use it.
    return {{IdRole, "scheduleID"},        {PlanIDRole, "planID"},         {NameRole, "name"},
            {PlanNameRole, "planName"},    {AutoApplyRole, "autoApply"},   {ModeHelpRole, "modeHelp"},
            {CadenceRole, "cadence"},      {TimezoneRole, "timezone"},     {EnabledRole, "enabled"},
            {NextRunRole, "nextRun"},      {NextRunHelpRole, "nextRunHelp"}, {LastKindRole, "lastKind"},
            {LastTitleRole, "lastTitle"},  {LastHelpRole, "lastHelp"},     {LastRoleRole, "lastRole"},
            {LastSymbolRole, "lastSymbol"}, {StartingRole, "starting"},    {RunNowHelpRole, "runNowHelp"},
            {SkippedDetailRole, "skippedDetail"}, {LinksRole, "links"},    {HasDetailsRole, "hasDetails"}};
}

QVariant ScheduleRows::data(const QModelIndex& index, int role) const
{
    // Refuses an index that is invalid, out of range or from another model, so the row can be used
    // below to subscript both vectors.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DaemonSchedule& s = schedules_[static_cast<std::size_t>(index.row())];
    const QString id = QString::fromStdString(s.id);
    switch (role) {
    case IdRole:
        return id;
    case PlanIDRole:
        return QString::fromStdString(s.planID);
    case NameRole:
        return QString::fromStdString(s.name);
    case PlanNameRole:
        // Until a lookup is set, the plan's id stands in for its name.
        return planName_ ? planName_(s.planID) : QString::fromStdString(s.planID);
    case AutoApplyRole:
        return s.autoApply;
    case ModeHelpRole:
        return scheduletext::modeHelp(s, locale_);
    case CadenceRole:
        return QString::fromStdString(s.cadenceSentence);
    case TimezoneRole:
        return QString::fromStdString(s.timezone);
    case EnabledRole:
        return s.enabled;
    case NextRunRole:
        // Read from times_ and not worded afresh, so that what a view shows is the text that later
        // updates are compared with.
        return times_[static_cast<std::size_t>(index.row())].nextRun;
    case NextRunHelpRole:
        // A disabled schedule has no next run to explain, so its help is empty.
        return s.enabled ? scheduletext::shortDateTime(s.nextDueAt, locale_) : QString();
    case LastTitleRole:
        return times_[static_cast<std::size_t>(index.row())].lastTitle;
    case LastKindRole:
    case LastHelpRole:
    case LastRoleRole:
    case LastSymbolRole: {
        // These four roles come from one result worded at the current time; the two enums go out
        // as plain integers.
        const auto last = scheduletext::lastResult(s, now_(), locale_);
        if (role == LastKindRole)
            return static_cast<int>(last.kind);
        if (role == LastHelpRole)
            return last.help;
        if (role == LastRoleRole)
            return static_cast<int>(last.role);
        return last.symbol;
    }
    case StartingRole:
        return starting_.contains(id);
    case RunNowHelpRole:
        return scheduletext::runNowHelp(s, locale_);
    case SkippedDetailRole:
        return scheduletext::skippedDetail(s, locale_);
    case LinksRole: {
        QVariantList links;
        // The list of active runs is optional; without it the links are an empty list, not an
        // invalid value.
        if (s.activeRuns)
            for (const ScheduleActiveRun& run : *s.activeRuns)
                links << QVariantMap{{QStringLiteral("title"), scheduletext::activeRunLink(run)},
                                     {QStringLiteral("kind"), QString::fromStdString(run.kind)},
                                     {QStringLiteral("runID"), QString::fromStdString(run.runID)}};
        return links;
    }
    case HasDetailsRole:
        // True when there is a skipped notice or at least one active run, which are the contents
        // of skippedDetail and links.
        return !scheduletext::skippedDetail(s, locale_).isEmpty() || (s.activeRuns && !s.activeRuns->empty());
    default:
        return {};
    }
}

void ScheduleRows::setSchedules(const std::vector<DaemonSchedule>& schedules)
{
    // Rows are updated in place only if the same ids come in the same order; one added, removed or
    // moved resets the model. The size is compared first because std::equal reads as many held
    // rows as there are new ones.
    const bool sameRows = schedules.size() == schedules_.size()
        && std::equal(schedules.begin(), schedules.end(), schedules_.begin(),
                      [](const DaemonSchedule& a, const DaemonSchedule& b) { return a.id == b.id; });
    // Read once, so that all rows are worded for the same moment.
    const Timestamp now = now_();
    if (!sameRows) {
        beginResetModel();
        schedules_ = schedules;
        // Rebuilt inside the reset, so that views never see schedules_ and times_ with different
        // lengths.
        times_.clear();
        for (const DaemonSchedule& s : schedules_)
            times_.push_back(timesOf(s, now));
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < schedules.size(); ++i) {
        Times times = timesOf(schedules[i], now);
        const QModelIndex at = index(static_cast<int>(i));
        if (schedules[i] != schedules_[i]) {
            schedules_[i] = schedules[i];
            times_[i] = std::move(times);
            // Without a role list this announces every role, as a changed record may affect each
            // of them. Both vectors are written first, because views may call data during the
            // signal.
            emit dataChanged(at, at);
        } else if (times != times_[i]) {
            times_[i] = std::move(times);
            // The record is the same and only time has passed, so the two time texts are enough.
            emit dataChanged(at, at, {NextRunRole, LastTitleRole});
        }
    }
}

void ScheduleRows::refreshTimes()
{
    const Timestamp now = now_();
    for (std::size_t i = 0; i < schedules_.size(); ++i) {
        Times times = timesOf(schedules_[i], now);
        // A text such as "in 3 hr." stays the same for many calls, and an unchanged row costs its
        // view nothing.
        if (times == times_[i])
            continue;
        times_[i] = std::move(times);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, {NextRunRole, LastTitleRole});
    }
}

void ScheduleRows::setLocale(const QLocale& locale)
{
    locale_ = locale;
    const Timestamp now = now_();
    // The kept texts are in the old locale, so they are reworded before the views are told to read
    // again.
    for (std::size_t i = 0; i < schedules_.size(); ++i)
        times_[i] = timesOf(schedules_[i], now);
    // An empty role list stands for all roles.
    allChanged({});
}

ScheduleRows::Times ScheduleRows::timesOf(const DaemonSchedule& schedule, Timestamp now) const
{
    return {scheduletext::nextRun(schedule, now, locale_),
            scheduletext::lastResult(schedule, now, locale_).title};
}

void ScheduleRows::setPlanName(std::function<QString(const std::string&)> planName)
{
    planName_ = std::move(planName);
    allChanged({PlanNameRole});
}

void ScheduleRows::setStarting(const QSet<QString>& starting)
{
    // Kept to find the rows that flip: going from {a, b} to {b, c} announces a and c, while b
    // stays quiet.
    const QSet<QString> before = starting_;
    starting_ = starting;
    for (std::size_t i = 0; i < schedules_.size(); ++i) {
        const QString id = QString::fromStdString(schedules_[i].id);
        if (before.contains(id) != starting_.contains(id)) {
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at, {StartingRole});
        }
    }
}

void ScheduleRows::allChanged(const QList<int>& roles)
{
    // An empty model has no first or last row to name, and the last index would be -1.
    if (!schedules_.empty())
        emit dataChanged(index(0), index(static_cast<int>(schedules_.size()) - 1), roles);
}

} // namespace pindrel
