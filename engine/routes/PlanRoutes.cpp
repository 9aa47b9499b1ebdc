/*
 * Registers the routes that list, create, read, save, delete and reconcile plans and set their SQL
 * hooks. Creating, saving and reconciling follow one path: the tables of both endpoints are looked
 * up, the mapping is checked against them, and only then is the result stored in a short write.
 * Saving and reconciling copy the plan in a read first, so the plan can change or vanish before
 * the write, which is why they find it again by id there. The updatedAt stamp tells a reconcile
 * whether its copy is still current.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Mapper.h"
#include "engine/routes/Bodies.h"
#include "engine/routes/Endpoints.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/routing/ListBody.h"
#include "engine/state/Clock.h"

#include "records/plans/PlanHooks.h"
#include "records/mapping/DriftReport.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

struct CreatePlanBody {
    std::string name;
    EndpointsBody endpoints;
    Mapping mapping;
    static CreatePlanBody fromJson(const json::Object& o)
    {
        // The endpoints are read from the same object as the name and mapping, so their fields sit
        // at the top level of the body.
        return {o.req<std::string>("name"), EndpointsBody::fromJson(o), o.req<Mapping>("mapping")};
    }
};

struct SavePlanBody {
    std::optional<std::string> name;
    Mapping mapping;
    // An absent name keeps the stored one; the mapping has to be sent with each save.
    static SavePlanBody fromJson(const json::Object& o) { return {o.opt<std::string>("name"), o.req<Mapping>("mapping")}; }
};

struct HooksBody {
    std::string beforeSQL, afterSQL;
    static HooksBody fromJson(const json::Object& o)
    {
        return {o.req<std::string>("before_sql"), o.req<std::string>("after_sql")};
    }
};

// Counts the stretches between semicolons that hold something other than white space. For "SELECT
// 1;; SELECT 2" the first semicolon gives 1, the second adds nothing because nothing is pending,
// and the unterminated tail makes it 2. It does not parse SQL, so comments and quoted text are
// treated like other characters.
std::int64_t statementCount(const std::string& sql)
{
    std::int64_t n = 0;
    bool pending = false;
    for (char c : sql) {
        if (c == ';') {
            n += pending;
            pending = false;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            // The cast matters because std::isspace is undefined for negative values, which a
            // plain char can hold for non-ASCII bytes.
            pending = true;
        }
    }
    return n + pending;
}

std::optional<std::string> nonEmpty(const std::string& s) { return s.empty() ? std::nullopt : std::optional(s); }

} // namespace

void addPlanRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    r.add("GET", "/v1/plans", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            ListBody body("plans");
            for (const auto& p : state.plans)
                if (p.project == project)
                    state.plans.appendText(body.text(), p, [](const Entry<SavedPlan>& e) {
                        // The replace handler puts a substitute character in place of invalid
                        // UTF-8; the default handler would throw, and one bad name would fail the
                        // whole list.
                        return e.record.toJson().dump(-1, ' ', false, json::Json::error_handler_t::replace);
                    });
            return std::move(body).reply();
        });
    });

    r.add("POST", "/v1/plans", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<CreatePlanBody>();
        if (b.name.empty())
            throw ApiFailure(422, "invalid_name", "A plan needs a name.", true);
        // Looking up the tables and checking the mapping happen before store.write, so the write
        // callback only has to confirm the project and append the plan.
        const auto source = endpointTables(store, b.endpoints.sourceConnectionID, b.endpoints.sourceDatabase);
        const auto target = endpointTables(store, b.endpoints.targetConnectionID, b.endpoints.targetDatabase);
        SavedPlan plan;
        plan.id = newId("plan");
        plan.name = b.name;
        plan.sourceConnectionID = b.endpoints.sourceConnectionID;
        plan.sourceDatabase = b.endpoints.sourceDatabase;
        plan.targetConnectionID = b.endpoints.targetConnectionID;
        plan.targetDatabase = b.endpoints.targetDatabase;
        plan.updatedAt = clock.now();
        plan.mapping = checkMapping(b.mapping, source, target);
        // Counted from the checked mapping, not the one in the body, so the summary matches what
        // is stored.
        plan.summary = MappingSummary::counting(*plan.mapping);
        return store.write([&](EngineState& state) {
            requireProject(state, project);
            state.plans.push_back({project, plan, clock.now()});
            return Reply::json(plan.toJson());
        });
    });

    r.add("GET", "/v1/plans/{}", [&store, &clock](const RouteContext& c) {
        return store.read([&](const EngineState& s) {
            return Reply::json(requirePlan(s, c.param(0)).record.toJson());
        });
    });

    r.add("PUT", "/v1/plans/{}", [&store, &clock](const RouteContext& c) {
        const auto b = c.body<SavePlanBody>();
        if (b.name && b.name->empty())
            throw ApiFailure(422, "invalid_name", "A plan needs a name.", true);
        // Returned by value, because the plan's endpoints and id are needed after the read has
        // ended.
        SavedPlan plan = store.read([&](const EngineState& s) {
            return requirePlan(s, c.param(0)).record;
        });
        const auto source = endpointTables(store, plan.sourceConnectionID, plan.sourceDatabase);
        const auto target = endpointTables(store, plan.targetConnectionID, plan.targetDatabase);
        const Mapping mapping = checkMapping(b.mapping, source, target);
        const MappingSummary summary = MappingSummary::counting(mapping);
        // Only the fields this route owns are written: a reconcile that ran meanwhile keeps its results.
        return store.write([&](EngineState& state) {
            // Looked up anew, since the plan may have been deleted after the read above.
            SavedPlan& stored = requirePlan(state, plan.id).record;
            if (b.name)
                stored.name = *b.name;
            stored.mapping = mapping;
            stored.summary = summary;
            stored.updatedAt = clock.now();
            return Reply::json(stored.toJson());
        });
    });

    r.add("DELETE", "/v1/plans/{}", [&store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            // The id is copied because the erase below destroys the record it comes from, while
            // the later erases still compare with it.
            const std::string id = requirePlan(state, c.param(0)).record.id;
            erase_if(state.plans, [&](const auto& e) { return e.record.id == id; });
            // Streams and schedules refer to the plan by id and go in the same write, so none is
            // left pointing at a deleted plan.
            erase_if(state.streams, [&](const auto& e) { return e.record.planID == id; });
            erase_if(state.schedules, [&](const auto& e) { return e.record.planID == id; });
            return Reply::noContent();
        });
    });

    r.add("POST", "/v1/plans/{}/reconcile", [&store, &clock](const RouteContext& c) {
        // Only the exact text "true" applies the result; otherwise the reconcile records its
        // findings and leaves the mapping alone.
        const bool apply = c.query("apply") == "true";
        SavedPlan plan = store.read([&](const EngineState& s) {
            return requirePlan(s, c.param(0)).record;
        });
        const auto source = endpointTables(store, plan.sourceConnectionID, plan.sourceDatabase);
        const auto target = endpointTables(store, plan.targetConnectionID, plan.targetDatabase);
        // A plan that has no mapping yet is reconciled as an empty one, so the target tables are
        // then all unmanaged.
        Mapping mapping = checkMapping(plan.mapping.value_or(Mapping{}), source, target);
        const auto drift = driftOf(mapping, source, target);
        std::vector<std::string> unmanaged;
        for (const auto& t : target) {
            // A target table is unmanaged when no pair names it as its target: with pairs for "a"
            // and "b" and target tables a, b and c, only c is listed.
            bool referenced = false;
            for (const auto& p : mapping.pairs)
                referenced = referenced || p.targetTable == t.name;
            if (!referenced)
                unmanaged.push_back(t.name);
        }
        const bool blocking = std::any_of(drift.begin(), drift.end(), [](const Drift& d) { return d.blocking; });
        ReconcileEnvelope envelope{mapping, MappingSummary::counting(mapping), drift, unmanaged, false, blocking, !blocking};
        return store.write([&](EngineState& state) {
            SavedPlan& stored = requirePlan(state, plan.id).record;
            // These results are stored with or without apply, and updatedAt is left alone for
            // them, so recording findings does not make the plan look edited.
            stored.reconciledAt = clock.now();
            stored.lastDriftCount = static_cast<std::int64_t>(drift.size());
            stored.lastDriftBlocking = blocking;
            stored.lastUnmanagedTables = static_cast<std::int64_t>(unmanaged.size());
            // A mapping saved since this reconcile read the plan is not replaced by one derived from the older.
            if (apply && stored.updatedAt == plan.updatedAt) {
                stored.mapping = mapping;
                stored.summary = envelope.summary;
                // The new stamp also makes another reconcile that read the plan earlier skip its
                // own mapping. Blocking drift is reported but does not hold back the write.
                stored.updatedAt = clock.now();
                envelope.applied = true;
            }
            return Reply::json(envelope.toJson());
        });
    });

    r.add("PUT", "/v1/plans/{}/hooks", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<HooksBody>();
        return store.write([&](EngineState& state) {
            SavedPlan& plan = requirePlan(state, c.param(0)).record;
            // An empty script is stored as no hook, while the reply echoes the text as sent with
            // its statement count, which is 0 for an empty one.
            plan.beforeSQL = nonEmpty(b.beforeSQL);
            plan.afterSQL = nonEmpty(b.afterSQL);
            // Saving hooks moves the stamp too, so a reconcile already under way with apply will
            // not replace the mapping.
            plan.updatedAt = clock.now();
            return Reply::json(PlanHooks{b.beforeSQL, b.afterSQL, statementCount(b.beforeSQL), statementCount(b.afterSQL)}
                                   .toJson());
        });
    });
}

} // namespace pindrel::engine
