#pragma once
// The schedule table's rows: one per schedule, in the engine's order, with the texts of its cells.
// Relative times are worked out when a row is read, against the clock it is given.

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

    void setNow(std::function<Timestamp()> now) { now_ = std::move(now); }
    void setLocale(const QLocale& locale) { locale_ = locale; }

private:
    void allChanged(const QList<int>& roles);

    std::vector<DaemonSchedule> schedules_;
    std::function<QString(const std::string&)> planName_;
    QSet<QString> starting_;
    std::function<Timestamp()> now_;
    QLocale locale_ = QLocale::system();
};

} // namespace pindrel
