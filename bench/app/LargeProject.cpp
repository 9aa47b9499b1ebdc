/*
 * Creates a project with two connections and one mapping preview, and makes every plan from that
 * same mapping. Runs then go in waves, and each stage of a wave settles before the next begins,
 * because a stage works on what the one before left behind. Streams and schedules come last, once
 * the waves are over. Calls within a stage go out in parallel and share vectors of ids indexed by
 * call number, which is how a later stage finds its plan or comparison.
 */
#include "LargeProject.h"

#include "client/cdc/CDCRoutes.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonError.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "client/schedules/ScheduleRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "records/runs/RunState.h"
#include "records/schedules/NewSchedule.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pindrel::bench {
namespace {

constexpr int kSenders = 8;

/// `call(i)` for i in [0, count), from a few threads at once, as many windows would send; the first failure
/// is thrown again here.
void inParallel(int count, const std::function<void(int)>& call)
{
    // Shared by the senders, so each index is handed out once. With a count of 3, indexes 0 to 2
    // are run and every sender leaves on its first value of 3 or more.
    std::atomic<int> next = 0;
    std::mutex failing;
    std::string failure;
    std::vector<std::thread> senders;
    for (int t = 0; t < kSenders; ++t)
        senders.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                // An exception leaving a thread's function would end the process, so it is caught
                // here and kept as text. The sender then goes on with the next index: one failure
                // does not stop the remaining calls.
                try {
                    call(i);
                } catch (const std::exception& e) {
                    std::lock_guard lock(failing);
                    if (failure.empty())
                        failure = e.what();
                }
            }
        });
    // Joining comes before reading `failure`: after it no sender can still write the string, so no
    // lock is needed.
    for (std::thread& sender : senders)
        sender.join();
    if (!failure.empty())
        throw std::runtime_error(failure);
}

/// Waits until every run a listing returns has settled.
template <typename List>
void untilSettled(const List& list, const char* what)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    for (;;) {
        const auto runs = list();
        // An empty listing counts as settled, since all_of is true for an empty range.
        if (std::all_of(runs.begin(), runs.end(), [](const auto& run) { return runs::isSettled(run.state); }))
            return;
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error(std::string(what) + " did not settle");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

} // namespace

std::optional<std::string> fillProject(const DaemonClient& client, const std::string& name, const ProjectSize& size)
{
    try {
        const DaemonProject project = createProject(client, name);
        const std::string& id = project.id;
        ConnectionDraft draft;
        draft.name = "Primary";
        draft.host = "127.0.0.1";
        draft.port = 1;
        const DaemonConnection source = createConnection(client, draft, id);
        draft.name = "Replica";
        draft.role = ConnectionRole::target;
        const DaemonConnection target = createConnection(client, draft, id);
        const MappingPreview preview = previewMapping(client, source.id, "sales", target.id, "sales");
        // Sized before the senders start, so each call writes its own element without a lock and
        // nothing reallocates meanwhile.
        std::vector<std::string> plans(static_cast<std::size_t>(size.plans));
        inParallel(size.plans, [&](int i) {
            plans[static_cast<std::size_t>(i)] =
                createPlan(client, id, "Orders to warehouse " + std::to_string(i), source.id, "sales", target.id,
                           "sales", preview.mapping)
                    .id;
        });

        // Waves of one run a plan: a comparison, its reconciliation, then a copy, so that the next comparison
        // finds differences again.
        for (int done = 0; done < size.runs; done += size.plans) {
            // The last wave may be smaller: 10 runs over 4 plans go as 4, 4 and 2.
            const int wave = std::min(size.plans, size.runs - done);
            std::vector<std::string> compared(static_cast<std::size_t>(wave));
            inParallel(wave, [&](int i) {
                compared[static_cast<std::size_t>(i)] =
                    startComparison(client, plans[static_cast<std::size_t>(i)], id, std::nullopt).runID;
            });
            untilSettled([&] { return comparisons(client, id); }, "the comparisons");
            std::atomic<int> inSync = 0;
            inParallel(wave, [&](int i) {
                // The refusal has to be recognised inside the call, because inParallel passes on
                // only the message and the error code would be lost.
                try {
                    applyComparison(client, compared[static_cast<std::size_t>(i)], id, false, {}, std::nullopt,
                                    std::nullopt);
                } catch (const DaemonException& e) {
                    // A comparison that found the plan in sync has nothing to reconcile.
                    const auto* rejected = e.error().as<DaemonError::Rejected>();
                    if (!rejected || rejected->error.code != "nothing_to_reconcile")
                        throw;
                    ++inSync;
                }
            });
            if (inSync > 0)
                std::fprintf(stderr, "%d comparisons of %d found nothing to reconcile\n", inSync.load(), wave);
            untilSettled([&] { return reconciliations(client, id); }, "the reconciliations");
            inParallel(wave, [&](int i) {
                startSnapshot(client, plans[static_cast<std::size_t>(i)], id, false, std::nullopt, std::nullopt);
            });
            untilSettled([&] { return snapshots(client, id); }, "the snapshots");
        }
        // Stream i follows plan i, so there can be no more streams than plans.
        inParallel(std::min(size.streams, size.plans), [&](int i) {
            startStream(client, plans[static_cast<std::size_t>(i)], id, false, false);
        });
        inParallel(size.schedules, [&](int i) {
            NewSchedule schedule;
            // Wraps round when schedules outnumber plans: with 3 plans, schedule 4 goes to plan 1.
            schedule.planID = plans[static_cast<std::size_t>(i % size.plans)];
            schedule.name = "Nightly check " + std::to_string(i);
            createSchedule(client, id, schedule);
        });
        return id;
    } catch (const std::exception& e) {
        // A failure part way returns no id, but what was already created is not removed here.
        std::fprintf(stderr, "filling %s: %s\n", name.c_str(), e.what());
        return std::nullopt;
    }
}

} // namespace pindrel::bench
