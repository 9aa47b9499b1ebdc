#pragma once
// The schedule table's rows: one per schedule, in the engine's order, with the texts of its cells.
// The relative times (NEXT RUN, "Started … ago") are worked out against the clock it is given when the
// list changes and again on each `refreshTimes`, so a table left open follows the clock.

#include "records/json/Timestamp.h"
#include "records/schedules/Schedule.h"

#include <QAbstractListModel>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace pindrel {

class ScheduleRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The schedules model owns its rows.")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        PlanIDRole,
        NameRole,
        PlanNameRole,
        AutoApplyRole,
        ModeHelpRole,
        CadenceRole,
        TimezoneRole,
        EnabledRole,
        NextRunRole,
        NextRunHelpRole,
        LastKindRole,
        LastTitleRole,
        LastHelpRole,
        LastRoleRole,
        LastSymbolRole,
        StartingRole,
        RunNowHelpRole,
        SkippedDetailRole,
        LinksRole,
        HasDetailsRole,
    };

    explicit ScheduleRows(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// A list with the same ids in the same order updates the rows that differ; any other list resets.
    void setSchedules(const std::vector<DaemonSchedule>& schedules);
    void setPlanName(std::function<QString(const std::string&)> planName);
    void setStarting(const QSet<QString>& starting);

    /// Works the relative times out again as of now; only the rows whose text changed are redrawn.
    void refreshTimes();

    void setNow(std::function<Timestamp()> now) { now_ = std::move(now); }
    void setLocale(const QLocale& locale);

private:
    /// The texts of a row that depend on the moment they are worked out.
    struct Times {
        QString nextRun;
        QString lastTitle;
        bool operator==(const Times&) const = default;
    };
    Times timesOf(const DaemonSchedule& schedule, Timestamp now) const;
    void allChanged(const QList<int>& roles);

    std::vector<DaemonSchedule> schedules_;
    std::vector<Times> times_;
    std::function<QString(const std::string&)> planName_;
    QSet<QString> starting_;
    std::function<Timestamp()> now_;
    QLocale locale_ = QLocale::system();
};

} // namespace pindrel
