/*
 * Sets up projects and plans through the client's own routes and waits for the engine's work to
 * show. Waiting goes through one polling function, which moves a stepped engine's clock if there
 * is one and otherwise sleeps in real time. The remaining helpers turn events, refusals and files
 * into plain values that a test can compare.
 */
#include "tests/engine/EngineTesting.h"

#include "tests/engine/SteppedEngine.h"
#include "tests/support/WaitLimit.h"

#include "client/cdc/CDCRoutes.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/connections/ConnectionRoutes.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace pindrel::test {

// The order is fixed by the ids: both connections need the project, the preview needs both
// connections, and the plan needs the preview's mapping. Nothing has to listen on port 1, as
// connections are kept even when their probe fails.
ReadyPlan makeReadyPlan(const DaemonClient& client, const std::string& planName)
{
    ReadyPlan ready;
    ready.project = createProject(client, planName + " project");
    ConnectionDraft draft;
    draft.name = "Primary";
    draft.host = "127.0.0.1";
    draft.port = 1;
    ready.source = createConnection(client, draft, ready.project.id);
    draft.name = "Replica";
    draft.role = ConnectionRole::target;
    ready.target = createConnection(client, draft, ready.project.id);
    const MappingPreview preview = previewMapping(client, ready.source.id, "sales", ready.target.id, "sales");
    ready.plan = createPlan(client, ready.project.id, planName, ready.source.id, "sales", ready.target.id, "sales",
                            preview.mapping);
    return ready;
}

bool eventually(const std::function<bool()>& condition)
{
    const std::chrono::milliseconds within = kWaitLimit;
    // In-process, the clock moves by the engine's own step instead of by waiting.
    if (SteppedEngine* engine = SteppedEngine::current()) {
        constexpr auto kStep = std::chrono::milliseconds(100);
        // Subtracting the step from itself gives zero in the step's own unit. The condition is
        // tested before each advance, so one that already holds costs no simulated time.
        for (auto waited = kStep - kStep; waited < within; waited += kStep) {
            if (condition())
                return true;
            engine->advance(kStep);
        }
        return condition();
    }
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the final sleep, so that a condition that came true during it still
    // counts.
    return condition();
}

std::map<std::string, std::int64_t> skippedDeletesFound(const DaemonClient& client, const SavedPlan& plan)
{
    // True when the table has a selected, paired mapping with at least one included key column. A
    // plan without a mapping matches nothing.
    const auto matched = [&](const std::string& table) {
        if (!plan.mapping)
            return false;
        for (const auto& pair : plan.mapping->pairs)
            if (pair.sourceTable == table && pair.selected && pair.isPaired())
                return std::any_of(pair.columns.begin(), pair.columns.end(),
                                   [](const ColumnPair& c) { return c.included && c.key; });
        return false;
    };
    const std::string lead = "Skipped a delete on ";
    std::map<std::string, std::int64_t> found;
    for (const auto& e : streamEvents(client, plan.id)) {
        if (e.type != "delete_skipped" || e.message.rfind(lead, 0) != 0)
            continue;
        // The table name stands between the lead and the first colon. In "Skipped a delete on
        // orders: ..." the lead is 20 characters and the colon is at 26, so 6 characters are
        // taken: "orders".
        const std::string table = e.message.substr(lead.size(), e.message.find(':') - lead.size());
        if (matched(table))
            found[table] += 1;
    }
    return found;
}

// The search goes on after the end of each match, so "aa" is found twice in "aaaa", at 0 and 2.
// The part must not be empty, or the search would never move on.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Comparison settledComparison(const DaemonClient& client, const std::string& runID, const std::string& project)
{
    Comparison run;
    // The result of the wait is not passed on: after a timeout the caller gets a run that has not
    // settled, and has to check its state.
    eventually([&] {
        run = comparison(client, runID, project);
        return run.isSettled();
    });
    return run;
}

// Only the client's own exception is turned into text; any other exception passes through to the
// test.
std::string refusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        if (const auto* rejected = e.error().as<DaemonError::Rejected>())
            return rejected->error.code;
        return "not a rejection: " + errorMessage(e.error());
    }
    return {};
}

} // namespace pindrel::test
