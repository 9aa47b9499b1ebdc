/*
 * Keeps one snapshot of the overview and turns it into row lists and short texts for the
 * dashboard. A read runs its engine call as a job; the handler then stores the snapshot, rebuilds
 * the rows, emits the signals and, in the poll loop, sets the alarm for the next read. Two flags
 * steer this: `reading_` holds off a second read, and `polling_` decides whether another wait
 * begins. Plan lists are rebuilt apart from the other rows, since only a change in the plans calls
 * for it.
 */
#include "features/overview/model/OverviewModel.h"

#include "client/core/EngineHandle.h"
#include "client/overview/OverviewRoutes.h"
#include "features/overview/text/OverviewText.h"
#include "design/format/RelativeTime.h"
#include "features/runs/format/RunFormat.h"
#include "records/runs/RunClock.h"

#include <algorithm>

namespace pindrel {
namespace {

// Builds one row by position, so the order must match the keys given to `tallies_` in the
// constructor.
QVariantList tally(const QString& label, const char* symbol, std::int64_t value, const QString& detail)
{
    return {label, QString::fromUtf8(symbol), runformat::decimal(value), detail};
}

/// Whether two reports' plans read the same in the plan lists: the same plans in the same order, with the
/// same names, scores and statuses.
bool sameListedPlans(const std::vector<PlanHealthScore>& a, const std::vector<PlanHealthScore>& b)
{
    // The four-iterator form also compares lengths, so a plan added or dropped counts as a change,
    // and so do two plans that swap places.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PlanHealthScore& x, const PlanHealthScore& y) {
        return x.score == y.score && x.planID == y.planID && x.name == y.name && x.status == y.status;
    });
}

} // namespace

// Each list takes this model as parent, which deletes it. The key order here is the order in which
// the rebuild methods must push their values.
OverviewModel::OverviewModel(QObject* parent)
    : ScreenModel(parent),
      tallies_(new KeyedRows({"label", "symbol", "value", "detail"}, this)),
      recent_(new KeyedRows({"runID", "title", "detail", "when", "symbol", "role"}, this)),
      upcoming_(new KeyedRows({"id", "name", "line", "when"}, this)),
      worstPlans_(new KeyedRows({"planID", "name", "score", "role", "help"}, this)),
      planChoices_(new KeyedRows({"planID", "name"}, this))
{
}

OverviewModel::~OverviewModel() = default;

Timestamp OverviewModel::now() const
{
    return now_ ? now_() : runs::now();
}

void OverviewModel::load() { read(false); }

void OverviewModel::poll()
{
    // A held snapshot also stops the call, so after a `stop` that follows a successful read,
    // polling does not start again.
    if (polling_ || snapshot_)
        return;
    polling_ = true;
    read(true);
}

void OverviewModel::stop()
{
    // Clearing the flag keeps a read in flight from setting a new alarm when it ends; dropping the
    // alarm cancels a wait already begun. The result of the read in flight is still stored.
    polling_ = false;
    alarm_.reset();
}

void OverviewModel::read(bool thenWait)
{
    if (!client() || reading_)
        return;
    reading_ = true;
    // The job gets its own copies of the client and the project text, so it never reaches into the
    // model while it runs.
    jobs_.run(
        [client = *client(), project = project().toStdString()](std::stop_token stop) {
            return pindrel::overview(client, project, stop);
        },
        [this, thenWait](Outcome<OverviewSnapshot> outcome) {
            // Cleared before any signal goes out, so a slot that reacts to one can start a new
            // read.
            reading_ = false;
            if (outcome.ok()) {
                // Polls mostly bring the same plans again: their lists are worked out only when they change.
                const std::vector<PlanHealthScore>& plans = outcome.value().planHealth.plans;
                // Must run before the move below, because `plans` refers into the outcome. With no
                // earlier snapshot the lists are still empty, so a first read without plans needs
                // no rebuild.
                const bool plansMoved = snapshot_ ? !sameListedPlans(snapshot_->planHealth.plans, plans) : !plans.empty();
                snapshot_ = std::move(outcome.value());
                // Runs on every successful read, even of equal figures, because the relative times
                // age.
                rebuildRows();
                if (plansMoved)
                    rebuildPlanLists();
                emit snapshotChanged();
                setError(std::nullopt);
            } else {
                // The last snapshot and its rows stay in place after a failure.
                setError(overviewtext::failure(outcome.error()));
            }
            setLoading(false);
            // `polling_` is checked again because `stop` may have come during the read. Failed
            // reads wait and retry too. The pause counts from the end of a read, so one lasting 2
            // s puts the starts about 7 s apart.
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
    assignNotifying(this, loading_, loading, &OverviewModel::loadingChanged);
}

void OverviewModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &OverviewModel::errorChanged);
}

void OverviewModel::rebuildRows()
{
    // Taken once, so all relative times in this pass are measured from the same moment.
    const Timestamp at = now();
    const OverviewSnapshot& snap = *snapshot_;
    const overviewtext::TallyTitles titles = overviewtext::tallyTitles();
    tallies_->setRows(
        {tally(titles.connections, "cylinder.split.1x2", snap.connections.total, overviewtext::connectionsDetail(snap.connections)),
         tally(titles.tables, "tablecells", snap.tables.total, overviewtext::tablesDetail(snap.tables)),
         tally(titles.activeRuns, "waveform.path.ecg", snap.activeRuns.total, overviewtext::runsDetail(snap.activeRuns)),
         tally(titles.schedules, "clock", snap.schedules.enabled, overviewtext::scheduleDetail(snap.schedules, at))});

    std::vector<QVariantList> recent;
    for (const OverviewActivity& a : snap.recent)
        recent.push_back({QString::fromStdString(a.runID), QString::fromStdString(a.title),
                          QString::fromStdString(a.detail.value_or(std::string())),
                          relativeTime(a.at, at, RelativeStyle::abbreviated), overviewtext::activitySymbol(a),
                          static_cast<int>(overviewtext::levelRole(a.level))});
    recent_->setRows(std::move(recent));

    std::vector<QVariantList> upcoming;
    for (const DaemonSchedule& s : snap.upcoming) {
        QString line = QString::fromStdString(s.cadenceSentence);
        if (!s.timezone.empty())
            line += QStringLiteral(" · ") + QString::fromStdString(s.timezone);
        upcoming.push_back({QString::fromStdString(s.id), QString::fromStdString(s.name), line,
                            relativeTime(s.nextDueAt, at, RelativeStyle::abbreviated)});
    }
    upcoming_->setRows(std::move(upcoming));
}

void OverviewModel::rebuildPlanLists()
{
    ++planOrderings_;
    const auto ordered = overviewtext::worstFirst(snapshot_->planHealth.plans);
    std::vector<QVariantList> worst;
    std::vector<QVariantList> choices;
    choiceIndex_.clear();
    // "All plans" takes row 0, which puts the first plan at row 1. Without plans the picker stays
    // empty.
    if (!ordered.empty())
        choices.push_back({QString(), overviewtext::allPlansChoice()});
    for (const PlanHealthScore* p : ordered) {
        const QString id = QString::fromStdString(p->planID);
        const QString name = QString::fromStdString(p->name);
        // Plans arrive worst first, so the first five fill this list. Seven plans give 5 rows here
        // and 8 in the picker.
        if (worst.size() < static_cast<std::size_t>(kListed))
            worst.push_back({id, name, QString::number(p->score), static_cast<int>(overviewtext::planStatusRole(p->status)),
                             overviewtext::planScoreHelp(name)});
        // A plan id sent twice is found at its first row.
        if (!choiceIndex_.contains(id))
            choiceIndex_.insert(id, static_cast<int>(choices.size()));
        // Pushed after the index is taken, since the size before the push is this plan's row. Ids
        // a, b, a land in rows 1, 2, 3, and a keeps index 1.
        choices.push_back({id, name});
    }
    worstPlans_->setRows(std::move(worst));
    planChoices_->setRows(std::move(choices));
    emit plansChanged();
}

// 0 also stands for "no snapshot yet"; `hasSnapshot` tells the two apart.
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
    return overviewtext::healthName(healthScore(), healthTitle());
}

QString OverviewModel::morePlans() const
{
    return snapshot_ ? overviewtext::morePlansText(snapshot_->planHealth.plans.size(), kListed) : QString();
}

QVariantMap OverviewModel::breakdown(const QString& focus) const
{
    // Returns the same keys with empty values, so a reader finds every field before the first
    // read.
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
    // A score of 72 becomes the text "72%" and the fraction 0.72.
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
