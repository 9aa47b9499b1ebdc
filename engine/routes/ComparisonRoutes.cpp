/*
 * Starts, lists, cancels and deletes comparison runs, and lets a user page through the differing
 * rows and leave some out. The rows are not read from the entry: differingRow produces each one
 * from the run ID, the table's shape, the kind and an index, so paging and reviewing must count
 * from the same start. Exclusions are kept beside the run's record, and runs are replied net of
 * them. Handlers look entries up inside store.read or store.write and pass the project along.
 */
#include "engine/Engine.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/runs/DifferingRows.h"
#include "engine/runs/RowExclusions.h"
#include "engine/runs/StartRuns.h"
#include "engine/state/Clock.h"
#include "engine/routing/ListBody.h"
#include "records/runs/RunState.h"

#include <algorithm>
#include <charconv>

namespace pindrel::engine {
namespace {

struct StartBody {
    // Handed to startComparison as it came, absent or not.
    std::optional<std::int64_t> rangeRows;
    static StartBody fromJson(const json::Object& o) { return {o.opt<std::int64_t>("range_rows")}; }
};

struct IncludeBody {
    std::string table;
    std::string kind;
    std::vector<std::string> keys;
    bool included;
    static IncludeBody fromJson(const json::Object& o)
    {
        // Filled by position: table and kind are both strings, so swapping them would compile and
        // go unnoticed here.
        return {o.req<std::string>("table"), o.req<std::string>("kind"), o.req<std::vector<std::string>>("keys"),
                o.req<bool>("included")};
    }
};

// Control does not come back from badRequest, which is why no return follows it.
DifferenceKind kindOf(const std::string& text)
{
    if (const auto kind = json::fromText<DifferenceKind>(text))
        return *kind;
    badRequest("The kind must be \"update\", \"insert\" or \"delete\", not \"" + text + "\".");
}

std::int64_t number(const RouteContext& c, const std::string& key, std::int64_t fallback)
{
    const auto text = c.query(key);
    if (!text)
        return fallback;
    std::int64_t value = 0;
    // Parsing stops at the first character that does not fit, so both tests are needed: "12a"
    // yields 12 without an error but ends before the "a". An empty or too large number sets the
    // error. "-5" passes, so callers check the range themselves.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        badRequest("\"" + key + "\" must be a whole number.");
    return value;
}

// The keys of the rows that can be listed, in order.
std::vector<std::string> listedKeys(const ComparisonEntry& entry, const ComparedTableShape& shape, DifferenceKind kind,
                                    std::int64_t found)
{
    // Uses the same indexes as the rows route, so a key the client saw on a page names the same
    // row here. Rows beyond the kept number have no key in this list.
    std::vector<std::string> keys;
    for (std::int64_t i = 0; i < keptRows(found); ++i)
        keys.push_back(differingRow(entry.record.runID, shape, kind, i).keyJSON);
    return keys;
}

// The run as replied: net of the rows the user left out.
Comparison reported(const ComparisonEntry& entry, const std::string& epoch)
{
    // Works on what presented returns and leaves the stored entry as it is.
    return netOfExclusions(presented(entry, epoch), entry.extra.exclusions);
}

} // namespace

void addComparisonRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    r.add("POST", "/v1/plans/{}/compare", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<StartBody>();
        return store.write([&](EngineState& state) {
            const Entry<SavedPlan>& plan = requirePlan(state, c.param(0), project);
            ComparisonStart start;
            start.rangeRows = b.rangeRows;
            const std::string id = startComparison(engine, state, project, plan.record, start);
            json::Json body = json::Json::object();
            json::put(body, "run_id", id);
            // Relies on startComparison having added the new run at the end of the list. Both
            // happen inside one write, so no other run can come between them.
            json::put(body, "tables", state.comparisons.back().record.tablesTotal);
            return Reply::json(body);
        });
    });

    r.add("GET", "/v1/comparisons", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            ListBody body("runs");
            // The state holds the runs of all projects, so other projects' runs are filtered out
            // here.
            for (const auto& e : state.comparisons)
                if (e.project == project)
                    body.add(reported(e, engine.epoch()).toJson());
            return std::move(body).reply();
        });
    });

    r.add("GET", "/v1/comparisons/{}", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            return Reply::json(reported(requireComparison(state, c.param(0), project), engine.epoch()).toJson());
        });
    });

    r.add("POST", "/v1/comparisons/{}/cancel", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.write([&](EngineState& state) {
            Comparison& run = requireComparison(state, c.param(0), project).record;
            // A finished run keeps its state, end time and reason. The answer is the same either
            // way, so cancelling twice does no harm.
            if (runs::isRunning(run.state)) {
                run.state = runs::state::cancelled;
                run.completedAt = clock.now();
                run.reason = "Stopped by the user.";
            }
            return Reply::noContent();
        });
    });

    r.add("DELETE", "/v1/comparisons/{}", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.write([&](EngineState& state) {
            ComparisonEntry& e = requireComparison(state, c.param(0), project);
            // Only a run owned by this process blocks deletion. One still marked as running under
            // another epoch is not being worked on here and can be removed.
            if (runs::isRunning(e.record.state) && e.owner == engine.epoch())
                conflict("run_live", "Stop the run before deleting it.");
            // Copied because e refers into the list being erased from; once elements move, reading
            // the ID through it would compare against the wrong run.
            const std::string id = e.record.runID;
            erase_if(state.comparisons, [&](const auto& x) { return x.record.runID == id; });
            return Reply::noContent();
        });
    });

    r.add("GET", "/v1/comparisons/{}/rows", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        // A missing parameter and an empty one are refused alike.
        const std::string table = c.query("table").value_or("");
        if (table.empty())
            badRequest("The request must name a table.");
        const DifferenceKind kind = kindOf(c.query("kind").value_or(""));
        const std::int64_t offset = number(c, "offset", 0);
        const std::int64_t limit = number(c, "limit", 100);
        if (offset < 0)
            badRequest("\"offset\" must not be negative.");
        // The upper bound also keeps offset + limit small once the offset is known to lie within
        // the kept rows.
        if (limit < 1 || limit > kKeptRows)
            badRequest("\"limit\" must be from 1 to " + std::to_string(kKeptRows) + ".");
        return store.read([&](const EngineState& state) {
            const ComparisonEntry& entry = requireComparison(state, c.param(0), project);
            const ComparisonTable& compared = requireComparedTable(entry, table);
            const ComparedTableShape& shape = requireShape(entry, table);
            ComparisonRowPage page;
            page.table = table;
            page.kind = std::string(json::toText(kind));
            page.keyColumns = shape.keyColumns;
            page.columns = shape.columns;
            // The number of differences the comparison counted, which may be larger than the
            // number of rows that can be paged through.
            page.found = differenceCount(compared, kind);
            page.kept = keptRows(page.found);
            page.offset = offset;
            page.limit = limit;
            // The offset is checked first: a huge one must not overflow the page's end.
            const std::int64_t end = offset >= page.kept ? offset : std::min(page.kept, offset + limit);
            for (std::int64_t i = offset; i < end; ++i) {
                DifferingRow d = differingRow(entry.record.runID, shape, kind, i);
                ComparisonRow row;
                // Has to come before the key text is moved into the row below, as the lookup still
                // needs it.
                row.included = !isExcluded(entry.extra.exclusions, table, kind, d.keyJSON);
                row.key = std::move(d.key);
                row.source = std::move(d.source);
                row.target = std::move(d.target);
                row.keyJSON = std::move(d.keyJSON);
                page.rows.push_back(std::move(row));
            }
            return Reply::json(page.toJson());
        });
    });

    r.add("POST", "/v1/comparisons/{}/rows/include", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<IncludeBody>();
        // Checked before the write begins, so a wrong kind is refused without touching the state.
        const DifferenceKind kind = kindOf(b.kind);
        return store.write([&](EngineState& state) {
            ComparisonEntry& entry = requireComparison(state, c.param(0), project);
            // Until a table is compared it has no rows to name, and "every row" would mean none.
            if (entry.record.state != runs::state::succeeded)
                conflict("comparison_not_finished", "Rows can be reviewed once the comparison has finished.");
            const ComparisonTable& compared = requireComparedTable(entry, b.table);
            const ComparedTableShape& shape = requireShape(entry, b.table);
            // Counted once and used both for the change and for listing the keys, so the two agree
            // on how many rows there are.
            const std::int64_t found = differenceCount(compared, kind);
            RowsIncluded answer;
            answer.changed = setIncluded(entry.extra.exclusions, b.table, kind, b.keys, b.included, found,
                                         listedKeys(entry, shape, kind, found));
            // Taken after the change, from the exclusions of the whole run and not just this table
            // and kind.
            answer.excluded = excludedCount(entry.extra.exclusions, entry.record);
            // The total is stored with the run as well as returned, so it has to be refreshed
            // whenever the exclusions change.
            entry.record.excluded = answer.excluded;
            return Reply::json(answer.toJson());
        });
    });
}

} // namespace pindrel::engine
