#include "features/overview/model/OverviewModel.h"

#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/overview/OverviewRoutes.h"
#include "features/overview/text/OverviewText.h"
#include "design/format/RelativeTime.h"
#include "features/runs/format/RunFormat.h"

#include <algorithm>

namespace pindrel {
namespace {

QVariantMap tally(const char* label, const char* symbol, std::int64_t value, const QString& detail)
{
    return {{QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("symbol"), QString::fromUtf8(symbol)},
            {QStringLiteral("value"), runformat::decimal(value)},
            {QStringLiteral("detail"), detail}};
}

} // namespace

OverviewModel::OverviewModel(QObject* parent)
    : QObject(parent),
      recent_(new KeyedRows({"runID", "title", "detail", "when", "symbol", "role"}, this)),
      upcoming_(new KeyedRows({"id", "name", "line", "when"}, this)),
      worstPlans_(new KeyedRows({"planID", "name", "score", "role", "help"}, this))
{
}

OverviewModel::OverviewModel(DaemonClient client, QString project, QObject* parent) : OverviewModel(parent)
{
    inputs_.setClient(std::move(client));
    inputs_.setProject(std::move(project));
}

OverviewModel::~OverviewModel() = default;

void OverviewModel::setEngine(EngineHandle* engine)
{
    inputs_.setEngine(engine);
}

void OverviewModel::setProject(const QString& project)
{
    inputs_.setProject(project);
}

Timestamp OverviewModel::now() const
{
    if (now_)
        return now_();
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

void OverviewModel::load() { read(false); }

void OverviewModel::poll()
{
    if (polling_ || snapshot_)
        return;
    polling_ = true;
    read(true);
}

void OverviewModel::stop()
{
    polling_ = false;
    alarm_.reset();
}

void OverviewModel::read(bool thenWait)
{
    if (!inputs_.client() || reading_)
        return;
    reading_ = true;
    jobs_.run(
        [client = *inputs_.client(), project = inputs_.project().toStdString()](std::stop_token stop) {
            return pindrel::overview(client, project, stop);
        },
        [this, thenWait](Outcome<OverviewSnapshot> outcome) {
            reading_ = false;
            if (outcome.ok()) {
                snapshot_ = std::move(outcome.value());
                rebuildRows();
                emit snapshotChanged();
                setError(std::nullopt);
            } else {
                setError(QString::fromStdString(
                    errorMessage(outcome.error(), {.unreachable = "The engine is not answering.", .timedOutPrefix = {}})));
            }
            setLoading(false);
            if (thenWait && polling_) {
                if (!clock_)
                    clock_ = std::make_shared<BootAlarmClock>();
                alarm_ = clock_->alarmAfter(kPollPause, [this] {
                    alarm_.reset();
                    if (polling_)
                        read(true);
                });
            }
            emit readFinished();
        });
}

void OverviewModel::setLoading(bool loading)
{
    if (loading_ == loading)
        return;
    loading_ = loading;
    emit loadingChanged();
}

void OverviewModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &OverviewModel::errorChanged);
}

QVariantList OverviewModel::tallies() const
{
    if (!snapshot_)
        return {};
    const OverviewSnapshot& s = *snapshot_;
    return {tally("Connections", "cylinder.split.1x2", s.connections.total, overviewtext::connectionsDetail(s.connections)),
            tally("Tables monitored", "tablecells", s.tables.total, overviewtext::tablesDetail(s.tables)),
            tally("Active runs", "waveform.path.ecg", s.activeRuns.total, overviewtext::runsDetail(s.activeRuns)),
            tally("Schedules", "clock", s.schedules.enabled, overviewtext::scheduleDetail(s.schedules, now()))};
}

void OverviewModel::rebuildRows()
{
    const Timestamp at = now();
    std::vector<QVariantList> recent;
    for (const OverviewActivity& a : snapshot_->recent)
        recent.push_back({QString::fromStdString(a.runID), QString::fromStdString(a.title),
                          QString::fromStdString(a.detail.value_or(std::string())),
                          relativeTime(a.at, at, RelativeStyle::abbreviated), overviewtext::activitySymbol(a),
                          static_cast<int>(overviewtext::levelRole(a.level))});
    recent_->setRows(std::move(recent));

    std::vector<QVariantList> upcoming;
    for (const DaemonSchedule& s : snapshot_->upcoming) {
        QString line = QString::fromStdString(s.cadenceSentence);
        if (!s.timezone.empty())
            line += QStringLiteral(" · ") + QString::fromStdString(s.timezone);
        upcoming.push_back({QString::fromStdString(s.id), QString::fromStdString(s.name), line,
                            relativeTime(s.nextDueAt, at, RelativeStyle::abbreviated)});
    }
    upcoming_->setRows(std::move(upcoming));

    std::vector<QVariantList> plans;
    const auto ordered = overviewtext::worstFirst(snapshot_->planHealth.plans);
    for (std::size_t i = 0; i < ordered.size() && i < static_cast<std::size_t>(kListed); ++i) {
        const PlanHealthScore& p = ordered[i];
        plans.push_back({QString::fromStdString(p.planID), QString::fromStdString(p.name), QString::number(p.score),
                         static_cast<int>(overviewtext::planStatusRole(p.status)),
                         QStringLiteral("Show what ") + QString::fromStdString(p.name)
                             + QStringLiteral("'s score is made of")});
    }
    worstPlans_->setRows(std::move(plans));
}

int OverviewModel::healthScore() const { return snapshot_ ? static_cast<int>(snapshot_->planHealth.score) : 0; }

QString OverviewModel::healthTitle() const
{
    return snapshot_ ? overviewtext::planStatusTitle(snapshot_->planHealth.status) : QString();
}

int OverviewModel::healthRole() const
{
    return static_cast<int>(snapshot_ ? overviewtext::planStatusRole(snapshot_->planHealth.status) : StatusRole::neutral);
}

QString OverviewModel::healthName() const
{
    return QStringLiteral("Health ") + QString::number(healthScore()) + QStringLiteral(" of 100, ") + healthTitle();
}

QString OverviewModel::morePlans() const
{
    return snapshot_ ? overviewtext::morePlansText(snapshot_->planHealth.plans.size(), kListed) : QString();
}

QVariantList OverviewModel::planChoices() const
{
    QVariantList out;
    if (!snapshot_)
        return out;
    for (const PlanHealthScore& p : overviewtext::worstFirst(snapshot_->planHealth.plans))
        out << QVariantMap{{QStringLiteral("planID"), QString::fromStdString(p.planID)}, {QStringLiteral("name"), QString::fromStdString(p.name)}};
    return out;
}

QVariantMap OverviewModel::breakdown(const QString& focus) const
{
    if (!snapshot_)
        return {{QStringLiteral("score"), QString()},
                {QStringLiteral("title"), QString()},
                {QStringLiteral("role"), static_cast<int>(StatusRole::neutral)},
                {QStringLiteral("components"), QVariantList()},
                {QStringLiteral("weights"), QString()}};
    const PlanHealthReport& report = snapshot_->planHealth;
    const overviewtext::BreakdownRecord shown = overviewtext::breakdownFor(report, focus.toStdString());
    const Timestamp at = now();
    QVariantList components;
    for (const PlanHealthComponent& c : shown.components)
        components << QVariantMap{{QStringLiteral("key"), QString::fromStdString(c.key)},
                                  {QStringLiteral("label"), QString::fromStdString(c.label)},
                                  {QStringLiteral("scoreText"), QString::number(c.score) + QLatin1Char('%')},
                                  {QStringLiteral("fraction"), static_cast<double>(c.score) / 100.0},
                                  {QStringLiteral("role"), static_cast<int>(overviewtext::componentRole(c.score))},
                                  {QStringLiteral("line"), overviewtext::componentLine(c, at)}};
    return {{QStringLiteral("score"), QString::number(shown.score)},
            {QStringLiteral("title"), overviewtext::planStatusTitle(shown.status)},
            {QStringLiteral("role"), static_cast<int>(overviewtext::planStatusRole(shown.status))},
            {QStringLiteral("components"), components},
            {QStringLiteral("weights"), overviewtext::weightsSentence(report)}};
}

} // namespace pindrel
