#pragma once
// The overview dashboard's model: the project's last overview as the engine sent it, whether the first
// read is still under way, and the last failed read's text. While the dashboard shows, it reads the
// overview again five seconds after each read ends; reads never overlap.
//
// Lives on the GUI thread; the engine call runs off it (EngineWork). Nothing here computes a figure: the
// model only words what the engine sent.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "design/kit/KeyedRows.h"
#include "platform/process/AlarmClock.h"
#include "records/overview/Overview.h"
#include "features/runs/engine/ScreenModel.h"

#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace pindrel {

class OverviewModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The last failed read's text; empty when the last read succeeded.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY snapshotChanged)

    // What the dashboard shows of the snapshot.
    /// Four rows {label, symbol, value, detail}.
    Q_PROPERTY(pindrel::KeyedRows* tallies READ tallyRows CONSTANT)
    /// Rows {runID, title, detail, when, symbol, role}.
    Q_PROPERTY(pindrel::KeyedRows* recent READ recentRows CONSTANT)
    /// Rows {id, name, line, when}.
    Q_PROPERTY(pindrel::KeyedRows* upcoming READ upcomingRows CONSTANT)
    /// The worst `listed` plans: rows {planID, name, score, role, help}.
    Q_PROPERTY(pindrel::KeyedRows* worstPlans READ worstPlanRows CONSTANT)
    Q_PROPERTY(bool hasPlans READ hasPlans NOTIFY plansChanged)
    Q_PROPERTY(int healthScore READ healthScore NOTIFY snapshotChanged)
    Q_PROPERTY(QString healthTitle READ healthTitle NOTIFY snapshotChanged)
    Q_PROPERTY(int healthRole READ healthRole NOTIFY snapshotChanged)
    Q_PROPERTY(QString healthName READ healthName NOTIFY snapshotChanged)
    Q_PROPERTY(QString morePlans READ morePlans NOTIFY plansChanged)
    /// The breakdown picker's entries: "All plans" (planID "") and then the plans worst first: rows
    /// {planID, name}; none while there are no plans.
    Q_PROPERTY(pindrel::KeyedRows* planChoices READ planChoiceRows CONSTANT)

public:
    /// The plan health panel lists this many plans.
    static constexpr int kListed = 5;
    static constexpr std::chrono::seconds kPollPause{5};

    explicit OverviewModel(QObject* parent = nullptr);
    ~OverviewModel() override;

    /// The clock of the poll loop; the boot clock by default.
    void setClock(std::shared_ptr<AlarmClock> clock) { clock_ = std::move(clock); }
    /// "Now" for relative times; the wall clock by default.
    void setNow(std::function<Timestamp()> now) { now_ = std::move(now); }

    const std::optional<OverviewSnapshot>& snapshot() const { return snapshot_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }
    bool hasError() const { return error_.has_value(); }
    bool hasSnapshot() const { return snapshot_.has_value(); }
    bool reading() const { return reading_; }
    bool polling() const { return polling_; }

    /// One read of the overview.
    Q_INVOKABLE void load();
    /// Reads now and then five seconds after each read ends, until `stop` or the model goes away.
    /// Does nothing while the model already holds a snapshot or polls.
    Q_INVOKABLE void poll();
    /// Ends the loop: no read after the one in flight.
    Q_INVOKABLE void stop();
    /// What the breakdown shows for `focus` ("" for the whole project): {score, title, role, components
    /// [{key, label, scoreText, fraction, role, line}], weights}.
    Q_INVOKABLE QVariantMap breakdown(const QString& focus) const;
    /// The picker's row of a plan: 0, "All plans", for "" and for a plan that is not listed.
    Q_INVOKABLE int planChoiceIndex(const QString& planID) const { return choiceIndex_.value(planID, 0); }

    KeyedRows* tallyRows() const { return tallies_; }
    KeyedRows* recentRows() const { return recent_; }
    KeyedRows* upcomingRows() const { return upcoming_; }
    KeyedRows* worstPlanRows() const { return worstPlans_; }
    bool hasPlans() const { return snapshot_ && !snapshot_->planHealth.plans.empty(); }
    int healthScore() const;
    QString healthTitle() const;
    int healthRole() const;
    /// "Health 72 of 100, Fair": the ring as assistive technology reads it.
    QString healthName() const;
    QString morePlans() const;
    KeyedRows* planChoiceRows() const { return planChoices_; }
    /// How many times the plans were put in worst-first order: once for each read whose plans differ from
    /// the last read's in what the lists show.
    int planOrderings() const { return planOrderings_; }

signals:
    void loadingChanged();
    void errorChanged();
    /// Every successful read, even of the same figures.
    void snapshotChanged();
    /// The plan lists changed: a plan came, went, or changed its name, score or status.
    void plansChanged();
    /// A read ended, either way.
    void readFinished();

private:
    void read(bool thenWait);
    void setLoading(bool loading);
    void setError(std::optional<QString> error);
    void rebuildRows();
    void rebuildPlanLists();
    Timestamp now() const;

    std::shared_ptr<AlarmClock> clock_;
    std::function<Timestamp()> now_;
    std::optional<OverviewSnapshot> snapshot_;
    bool loading_ = true;
    std::optional<QString> error_;
    bool reading_ = false;
    bool polling_ = false;
    std::unique_ptr<Alarm> alarm_;
    KeyedRows* tallies_;
    KeyedRows* recent_;
    KeyedRows* upcoming_;
    KeyedRows* worstPlans_;
    KeyedRows* planChoices_;
    /// Each listed plan's row in `planChoices_`.
    QHash<QString, int> choiceIndex_;
    int planOrderings_ = 0;
    EngineJobs jobs_{this};
};

} // namespace pindrel
