/*
 * Scores the state of a saved plan from 0 to 100. planHealth finds the plan's latest succeeded
 * snapshot, comparison and reconciliation and its enabled schedules, and turns them into four
 * weighted components, using freshness to let old results lose value. projectHealth averages
 * finished plan scores and pairs their components by position, so planHealth must push the same
 * components in the same order for every plan.
 */
#include "engine/overview/PlanHealth.h"
#include "engine/runs/RowExclusions.h"
#include "records/runs/RunState.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pindrel::engine {
namespace {

constexpr double kFullDays = 1;
constexpr double kGoneDays = 30;

// Returns a pointer into the list, or null when nothing matches, so the list must not change while
// the result is in use. Records without a completion time are skipped, and on equal times the
// earlier entry in the list stays.
template <class E>
const E* latestSucceeded(const std::vector<E>& list, const std::string& project, const std::string& planID)
{
    const E* latest = nullptr;
    for (const auto& e : list)
        if (e.project == project && e.record.planID == planID && e.record.state == runs::state::succeeded &&
            e.record.completedAt && (!latest || *e.record.completedAt > *latest->record.completedAt))
            latest = &e;
    return latest;
}

PlanHealthComponent component(std::string key, std::string label, std::int64_t weight, std::int64_t score,
                              std::string detail, std::optional<Timestamp> at)
{
    return {std::move(key), std::move(label), weight, score, std::move(detail), at};
}

} // namespace

// Gives full marks up to one day, none from 30 days on, and a straight line between: at 10 days,
// 100 * 20 / 29 rounds to 69. No time at all gives 0, and a time after now gives 100 because the
// days are negative.
std::int64_t freshness(const std::optional<Timestamp>& at, Timestamp now)
{
    if (!at)
        return 0;
    const double days = std::chrono::duration<double, std::ratio<86400>>(now - *at).count();
    if (days <= kFullDays)
        return 100;
    if (days >= kGoneDays)
        return 0;
    return std::lround(100 * (kGoneDays - days) / (kGoneDays - kFullDays));
}

// Each limit belongs to the better status: 80 is healthy, 79 is fair.
std::string healthStatus(std::int64_t score)
{
    if (score >= 80)
        return "healthy";
    if (score >= 60)
        return "fair";
    if (score >= 40)
        return "at_risk";
    return "critical";
}

PlanHealthScore planHealth(const EngineState& state, const std::string& project, const SavedPlan& plan, Timestamp now)
{
    PlanHealthScore out;
    out.planID = plan.id;
    out.name = plan.name;

    const auto* snapshot = latestSucceeded(state.snapshots.items(), project, plan.id);
    // Without a snapshot the time stays empty and freshness gives 0; the component is still
    // pushed, which keeps the positions equal across plans.
    const std::optional<Timestamp> copiedAt = snapshot ? snapshot->record.completedAt : std::nullopt;
    out.components.push_back(component("snapshot", "Snapshot", 30, freshness(copiedAt, now),
                                       snapshot ? "The last snapshot copied every table."
                                                : "No snapshot of this plan has succeeded.",
                                       copiedAt));

    const auto* comparison = latestSucceeded(state.comparisons.items(), project, plan.id);
    std::optional<Timestamp> comparedAt;
    std::int64_t agreementScore = 0;
    std::string comparedDetail = "No comparison of this plan has succeeded.";
    if (comparison) {
        const Comparison& c = comparison->record;
        comparedAt = c.completedAt;
        std::int64_t measured = 0, identical = 0;
        if (c.tables)
            for (const auto& t : *c.tables)
                if (t.state == runs::tableState::succeeded) {
                    // Only tables whose own comparison succeeded are counted; the others neither
                    // raise nor lower the agreement.
                    measured += 1;
                    identical += t.inSync;
                }
        // With no table measured, the run's own inSync flag decides and the division by zero is
        // avoided.
        const double agreement = measured > 0 ? static_cast<double>(identical) / static_cast<double>(measured)
                                              : (c.inSync ? 1.0 : 0.0);
        // Age and agreement multiply: freshness 80 with 3 of 4 tables identical gives 80 * 0.75 =
        // 60.
        agreementScore = std::lround(static_cast<double>(freshness(comparedAt, now)) * agreement);
        comparedDetail = measured > identical
                             ? "The last comparison found " + std::to_string(measured - identical) + " of " +
                                   std::to_string(measured) + " tables differing."
                             : "The last comparison found the target in step with the source.";
    }
    out.components.push_back(component("comparison", "Comparison", 40, agreementScore, comparedDetail, comparedAt));

    const auto* reconciliation = latestSucceeded(state.reconciliations.items(), project, plan.id);
    const std::optional<Timestamp> reconciledAt =
        reconciliation ? reconciliation->record.completedAt : std::nullopt;
    // The drift as the comparison reports it: the rows the user left out are not to be reconciled.
    const std::int64_t drift =
        comparison ? netOfExclusions(comparison->record, comparison->extra.exclusions).drift : 0;
    // comparedAt is set whenever there is a comparison, since latestSucceeded skips records
    // without a completion time. A reconciliation finished at the same moment as the comparison or
    // later counts as having dealt with its drift.
    if (comparison && drift > 0 && (!reconciledAt || *reconciledAt < *comparedAt)) {
        out.components.push_back(component("reconciliation", "Reconciliation", 15, 0,
                                           "The " + std::to_string(drift) +
                                               " differing rows of the last comparison are not reconciled.",
                                           reconciledAt));
    } else if (comparison && drift == 0 && (!reconciledAt || *reconciledAt < *comparedAt)) {
        // With nothing to write, the comparison stands in for a reconciliation, so its time sets
        // the score.
        out.components.push_back(component("reconciliation", "Reconciliation", 15, freshness(comparedAt, now),
                                           "The last comparison found nothing to reconcile.", comparedAt));
    } else {
        // Covers a reconciliation no older than the comparison, and a plan with no comparison; if
        // there is no reconciliation either, the score is 0.
        out.components.push_back(component("reconciliation", "Reconciliation", 15, freshness(reconciledAt, now),
                                           reconciledAt ? "The last reconciliation wrote the differences found."
                                                        : "Nothing has been compared or reconciled yet.",
                                           reconciledAt));
    }

    const ScheduleEntry* schedule = nullptr;
    std::optional<Timestamp> firedAt;
    for (const auto& e : state.schedules)
        if (e.project == project && e.record.planID == plan.id && e.record.enabled) {
            // The first enabled schedule in the list supplies the sentence, while firedAt becomes
            // the latest firing among all enabled ones.
            schedule = schedule ? schedule : &e;
            if (e.record.lastFiredAt && (!firedAt || *e.record.lastFiredAt > *firedAt))
                firedAt = e.record.lastFiredAt;
        }
    out.components.push_back(component("schedule", "Schedule", 15, schedule ? 100 : 0,
                                       schedule ? "Runs on a schedule: " + schedule->record.cadenceSentence + "."
                                                : "No schedule runs this plan.",
                                       firedAt));

    std::int64_t weighted = 0;
    for (const auto& c : out.components)
        weighted += c.weight * c.score;
    // The weights 30, 40, 15 and 15 add up to 100, hence the divisor. Scores of 100, 60, 0 and 100
    // give 3000 + 2400 + 0 + 1500 = 6900, so 69, which is fair.
    out.score = std::lround(static_cast<double>(weighted) / 100.0);
    out.status = healthStatus(out.score);
    return out;
}

PlanHealthReport projectHealth(const std::vector<PlanHealthScore>& plans)
{
    PlanHealthReport report;
    report.plans = plans;
    // Must return here: the code below divides by the number of plans and reads the first one.
    if (plans.empty()) {
        report.status = "no_plans";
        return report;
    }
    const auto n = static_cast<double>(plans.size());
    double total = 0;
    for (const auto& p : plans)
        total += static_cast<double>(p.score);
    // Averages scores that are already rounded, with every plan counting the same.
    report.score = std::lround(total / n);
    report.status = healthStatus(report.score);
    for (std::size_t i = 0; i < plans.front().components.size(); ++i) {
        // The copy supplies the key, label and weight; its score and time are replaced by values
        // taken over all plans.
        PlanHealthComponent c = plans.front().components[i];
        double sum = 0;
        c.at.reset();
        for (const auto& p : plans) {
            // Needs every plan to hold at least as many components as the first, which is true of
            // results from planHealth.
            const auto& pc = p.components[i];
            sum += static_cast<double>(pc.score);
            if (pc.at && (!c.at || *pc.at > *c.at))
                c.at = pc.at;
        }
        c.score = std::lround(sum / n);
        // A single plan keeps its own detail, which still describes it exactly.
        if (plans.size() > 1)
            c.detail = "Averaged over " + std::to_string(plans.size()) + " plans.";
        report.components.push_back(c);
    }
    return report;
}

} // namespace pindrel::engine
