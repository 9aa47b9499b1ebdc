/*
 * Registers the change-capture routes, which read or alter the stream entries kept in the engine's
 * state, and decides whether a plan's source can be followed. Handlers take the project and body
 * from the request first, then do their work inside one `store.read` or `store.write` call.
 * Preflight and start share the same readiness check, so what one reports is what the other
 * enforces. Failures leave as `ApiFailure`, which the router turns into error replies.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/runs/SnapshotStart.h"
#include "engine/state/Clock.h"
#include "engine/state/RunQueries.h"

#include <algorithm>
#include <chrono>

namespace pindrel::engine {
namespace {

// How fast the simulated source writes its log while nobody follows it.
constexpr std::int64_t kLogBytesPerSecond = 250;

// The body shared by start and policy. Both flags arrive together, and each route applies the pair
// as a whole rather than patching one of them.
struct PolicyBody {
    bool allowDeletes;
    bool disableFKChecks;
    static PolicyBody fromJson(const json::Object& o)
    {
        return {o.req<bool>("allow_deletes"), o.req<bool>("disable_fk_checks")};
    }
};

// The pointer leads into `state.streams`, so adding or erasing entries can invalidate it. Use it
// within the same store call.
StreamEntry* findStream(EngineState& state, const std::string& planID)
{
    return findById(state.streams, planID, [](const StreamEntry& e) { return e.record.planID; });
}

// Overload for read handlers, whose state is const. It scans the entries in order and gives null
// when the plan has no stream.
const StreamEntry* findStream(const EngineState& state, const std::string& planID)
{
    for (const auto& e : state.streams)
        if (e.record.planID == planID)
            return &e;
    return nullptr;
}

// Turns the null of `findStream` into a 404, so the write handlers can use the reference
// unchecked. Call it before changing anything.
StreamEntry& requireStream(EngineState& state, const std::string& planID)
{
    if (auto* e = findStream(state, planID))
        return *e;
    throw ApiFailure(404, "stream_not_found", "The plan " + planID + " has no change capture.");
}

/// Where capture would read from: the stream's own position, else the latest snapshot's.
std::optional<LogPosition> startPosition(const EngineState& state, const std::string& planID, Timestamp now)
{
    // An entry without a log file has no position of its own yet and falls through to the
    // snapshot. The position's time is the last heartbeat, else the start, else `now`, which makes
    // the elapsed time in `readiness` zero.
    for (const auto& e : state.streams)
        if (e.record.planID == planID && !e.record.binlogFile.empty())
            return LogPosition{e.record.binlogFile, e.record.binlogOffset,
                               e.record.heartbeatAt.value_or(e.record.startedAt.value_or(now))};
    return snapshotPosition(state, planID, now);
}

// Checks the source connection, then its log, then a start position. The first one that fails
// fills in `problem` and `remedy`, and `followable` is set only when a start position was found,
// together with `startFile` and `startOffset`.
CDCReadiness readiness(const EngineState& state, const SavedPlan& plan, Timestamp now)
{
    CDCReadiness r;
    // Reported separately from the start position: a stream with its own position can be followed
    // even when this finds no snapshot.
    const auto snapshot = snapshotPosition(state, plan.id, now);
    r.hasSnapshot = snapshot.has_value();
    const auto* sourceEntry = state.connection(plan.sourceConnectionID);
    const DaemonConnection* source = sourceEntry ? &sourceEntry->record : nullptr;
    if (!source) {
        r.problem = "The plan's source connection no longer exists.";
        r.remedy = "Edit the plan and choose a source connection.";
        return r;
    }
    const SourceLog log = sourceLog(*source);
    // Either sign is enough to refuse. When the log gives no reason of its own, the general text
    // stands in.
    if (log.problem || !log.file) {
        r.problem = log.problem.value_or("The source keeps no log to follow.");
        r.remedy = "Keep this plan in step with scheduled comparisons and reconciliations instead.";
        return r;
    }
    r.canReadLog = true;
    r.binlogFormat = log.format;
    const auto start = startPosition(state, plan.id, now);
    if (start) {
        // Estimates how far the log has grown since the position was taken: 60 seconds at 250
        // bytes each put the current offset 15000 past the start. Part seconds are dropped, and a
        // time later than `now` counts as zero, so the current offset never falls behind the
        // start.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - start->at).count();
        r.startFile = start->file;
        r.startOffset = start->offset;
        r.currentFile = start->file;
        r.currentOffset = start->offset + kLogBytesPerSecond * std::max<std::int64_t>(seconds, 0);
        r.followable = true;
    } else {
        r.currentFile = log.file;
        // Derived from the plan's id, so that repeated checks of one plan show the same figure; it
        // lies between 4 and 100003.
        r.currentOffset = static_cast<std::int64_t>(4 + stableHash(plan.id) % 100000);
        r.problem = "The plan has no completed snapshot to continue from.";
        r.remedy = "Run a snapshot of the plan first, or start one that goes on to change capture.";
    }
    return r;
}


} // namespace

// The handlers keep references to the engine, its store and its clock after this function returns,
// so those must live as long as the route table.
void addStreamRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    // The project is read before the store is entered, so a request without one is refused without
    // touching the state. A project with no streams gets an empty list.
    r.add("GET", "/v1/cdc", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            json::Json list = json::Json::array();
            for (const auto& e : state.streams)
                if (e.project == project)
                    list.push_back(presented(e, engine.epoch()).toJson());
            json::Json body = json::Json::object();
            json::put(body, "streams", list);
            return Reply::json(body);
        });
    });

    // A POST that changes nothing: it runs `readiness` under a read and returns the whole result,
    // including a problem, as a normal 200 reply.
    r.add("POST", "/v1/plans/{}/cdc/preflight", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            const auto& plan = requirePlan(state, c.param(0), project);
            return Reply::json(readiness(state, plan.record, clock.now()).toJson());
        });
    });

    r.add("POST", "/v1/plans/{}/cdc/start", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        // Decoded before the write begins, so a malformed body is refused while the state is still
        // untouched.
        const auto policy = c.body<PolicyBody>();
        return store.write([&](EngineState& state) {
            const auto& plan = requirePlan(state, c.param(0), project);
            StreamEntry* existing = findStream(state, plan.record.id);
            // Only a stream running under the current epoch blocks a start. One still marked as
            // running but owned by another epoch is taken over below, where `owner` is set anew.
            if (existing && streamRunning(existing->record) && existing->owner == engine.epoch())
                conflict("stream_running", "Change capture is already following this plan.");
            // Evaluated inside the write, so the position it finds belongs to the same state that
            // the stream is started in.
            const CDCReadiness ready = readiness(state, plan.record, clock.now());
            if (!ready.followable)
                conflict("not_followable", ready.problem.value_or("The plan's source cannot be followed."));
            if (!existing) {
                StreamEntry created;
                created.record.planID = plan.record.id;
                state.streams.push_back(created);
                // Taken after the insertion, because the entry to work on is the copy held in the
                // list, not the local `created`.
                existing = &state.streams.back();
            }
            StreamEntry& e = *existing;
            // Must be read before `follow` is handed the record. A log file already present means
            // `startPosition` chose the stream's own position over the snapshot's, which is what
            // the event text below tells the reader.
            const bool resumed = !e.record.binlogFile.empty();
            e.project = project;
            e.owner = engine.epoch();
            e.record.planName = plan.record.name;
            // Dereferencing `startFile` relies on the `followable` check above, since `readiness`
            // sets the two together.
            e.extra.follow(clock.now(), e.record, *ready.startFile, ready.startOffset, policy.allowDeletes,
                           policy.disableFKChecks,
                           resumed ? "Started again from" : "Started from the snapshot's position");
            return Reply::noContent();
        });
    });

    r.add("PUT", "/v1/plans/{}/cdc/policy", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto policy = c.body<PolicyBody>();
        return store.write([&](EngineState& state) {
            StreamEntry& e = requireStream(state, c.param(0));
            // A stream of another project gets the same answer as a missing one, and the check
            // comes before either flag is changed.
            if (e.project != project)
                throw ApiFailure(404, "stream_not_found", "The plan " + c.param(0) + " has no change capture.");
            e.record.allowDeletes = policy.allowDeletes;
            e.record.disableFKChecks = policy.disableFKChecks;
            // Records the policy in words. With both flags true the event reads "Deletes are
            // applied; foreign-key checks are off while applying."
            e.extra.addEvent(clock.now(), "info", "policy",
                             std::string("Deletes are ") + (policy.allowDeletes ? "applied" : "not applied") +
                                 "; foreign-key checks are " + (policy.disableFKChecks ? "off" : "on") +
                                 " while applying.");
            return Reply::json(presented(e, engine.epoch()).toJson());
        });
    });

    r.add("GET", "/v1/plans/{}/cdc/activity", [&store, &clock](const RouteContext& c) {
        return store.read([&](const EngineState& state) {
            json::Json body = json::Json::object();
            // The stream is looked up first; the plan is required only when there is none, which
            // separates a plan that never had capture from an unknown plan.
            if (auto* e = findStream(state, c.param(0))) {
                json::put(body, "tables", e->extra.tables);
            } else {
                requirePlan(state, c.param(0)); // a plan without a stream has empty lists
                json::put(body, "tables", std::vector<CDCTableActivity>{});
            }
            return Reply::json(body);
        });
    });

    // Newest first. A level keeps the entries at least that severe: "warn" keeps warnings and errors.
    r.add("GET", "/v1/plans/{}/cdc/events", [&store, &clock](const RouteContext& c) {
        // Any text other than "error" or "warn" ranks 0, so a missing or unknown `level` keeps
        // every entry, while "error" keeps only those ranked 2.
        auto rank = [](const std::string& level) { return level == "error" ? 2 : level == "warn" ? 1 : 0; };
        const int least = rank(c.query("level").value_or(""));
        return store.read([&](const EngineState& state) {
            json::Json list = json::Json::array();
            if (auto* e = findStream(state, c.param(0))) {
                // Walking backwards gives the newest first only because the events are stored
                // oldest first.
                for (auto it = e->extra.events.rbegin(); it != e->extra.events.rend(); ++it)
                    if (rank(it->level) >= least)
                        list.push_back(it->toJson());
            } else {
                requirePlan(state, c.param(0)); // a plan without a stream has empty lists
            }
            json::Json body = json::Json::object();
            json::put(body, "events", list);
            return Reply::json(body);
        });
    });

    r.add("POST", "/v1/plans/{}/cdc/acknowledge", [&store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            StreamEntry& e = requireStream(state, c.param(0));
            // Acknowledging again, with no alert pending, adds no second event and still answers
            // 204.
            if (e.record.schemaAlerts > 0) {
                e.record.schemaAlerts = 0;
                e.extra.addEvent(clock.now(), "info", "schema_acknowledged",
                                 "The source's schema change was acknowledged.");
            }
            return Reply::noContent();
        });
    });

    r.add("POST", "/v1/plans/{}/cdc/stop", [&store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            StreamEntry& e = requireStream(state, c.param(0));
            CDCStream& s = e.record;
            // Stopping a stream that is not running leaves it unchanged and still answers 204. The
            // owner is not compared, so a stream left running by another epoch can be stopped too.
            if (streamRunning(s)) {
                s.state = "stopped";
                clearWork(s);
                s.consecutiveFailures = 0;
                e.extra.addEvent(clock.now(), "info", "stopped", "Stopped by the user at " + s.position() + ".");
            }
            return Reply::noContent();
        });
    });

    r.add("DELETE", "/v1/plans/{}/cdc", [&engine, &store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            StreamEntry& e = requireStream(state, c.param(0));
            // As with start, only a stream running under the current epoch is in the way; one
            // marked as running by another epoch can be removed directly.
            if (streamRunning(e.record) && e.owner == engine.epoch())
                conflict("stream_running", "Stop change capture before removing it.");
            // A copy, not a reference: erasing moves or destroys the entry that `e` refers to
            // while the predicate still compares against the id.
            const std::string planID = e.record.planID;
            // The stream's own log position goes with the entry, so a later start has to begin
            // from a snapshot's position.
            erase_if(state.streams, [&](const StreamEntry& x) { return x.record.planID == planID; });
            return Reply::noContent();
        });
    });
}

} // namespace pindrel::engine
