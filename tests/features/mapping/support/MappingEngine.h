#pragma once
// The mapping model's routes on the shared fake engine: two connections, their databases and schemas, a
// proposal, a check that answers with the mapping it was sent, and plans kept in memory. A test replaces any
// route with its own handler (to fail it, delay it or answer out of order) and reads back what was sent.

#include "client/core/EngineWorkInFlight.h"
#include "features/mapping/model/MappingModel.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/ProbeOutcome.h"
#include "records/mapping/DriftReport.h"
#include "records/mapping/MappingPreview.h"
#include "records/plans/SavedPlan.h"
#include "records/schema/DiscoveredDatabase.h"
#include "tests/support/RouteEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pindrel::test {

inline DiscoveredColumn column(std::string name, std::string type, bool primaryKey = false, bool generated = false)
{
    DiscoveredColumn c;
    c.name = std::move(name);
    c.columnType = type;
    c.dataType = type;
    c.primaryKey = primaryKey;
    c.generated = generated;
    return c;
}

inline DiscoveredTable table(std::string name, std::vector<DiscoveredColumn> columns, std::int64_t rows = 0)
{
    DiscoveredTable t;
    t.name = std::move(name);
    t.engine = "InnoDB";
    t.columns = std::move(columns);
    for (const auto& c : t.columns)
        if (c.primaryKey)
            t.primaryKey.push_back(c.name);
    t.rowEstimate = rows;
    return t;
}

inline DiscoveredDatabase database(std::string name, std::vector<DiscoveredTable> tables)
{
    return DiscoveredDatabase{std::move(name), std::move(tables)};
}

inline ColumnPair columnPair(std::string source, std::string target, bool included = true, bool key = false)
{
    ColumnPair c;
    c.sourceColumn = std::move(source);
    c.targetColumn = std::move(target);
    c.included = included;
    c.key = key;
    c.sourceType = "int";
    c.targetType = c.targetColumn.empty() ? "" : "int";
    return c;
}

inline TablePair tablePair(std::string source, std::string target, bool selected, std::vector<ColumnPair> columns = {})
{
    TablePair p;
    p.sourceTable = std::move(source);
    p.targetTable = std::move(target);
    p.selected = selected;
    p.columns = std::move(columns);
    return p;
}

inline MappingWarning warning(WarningSeverity severity, std::string table)
{
    MappingWarning w;
    w.severity = severity;
    w.code = severity == WarningSeverity::error ? "type_mismatch" : "lossy";
    w.table = std::move(table);
    w.message = "A note on " + w.table + ".";
    return w;
}

/// The source database "shop" on c-src and the target database "warehouse" on c-tgt.
inline DiscoveredDatabase shopSchema()
{
    return database("shop", {table("orders", {column("id", "int", true), column("customer_id", "int"), column("total", "decimal(10,2)")}, 1200),
                             table("customers", {column("id", "int", true), column("name", "varchar(80)")}, 300),
                             table("audit_log", {column("id", "bigint", true), column("entry", "text")}, 90000)});
}

inline DiscoveredDatabase warehouseSchema()
{
    return database("warehouse", {table("orders", {column("id", "int", true), column("customer_id", "int"), column("total", "numeric(10,2)")}),
                                  table("Customers", {column("ID", "integer", true), column("Name", "text")}),
                                  table("facts", {column("id", "bigint", true)})});
}

/// What the engine proposes for shop → warehouse: orders and customers paired and selected, audit_log unpaired.
inline Mapping proposedMapping()
{
    Mapping m;
    m.pairs.push_back(tablePair("orders", "orders", true,
                                {columnPair("id", "id", true, true), columnPair("customer_id", "customer_id"), columnPair("total", "total")}));
    m.pairs.push_back(tablePair("customers", "Customers", true, {columnPair("id", "ID", true, true), columnPair("name", "Name")}));
    m.pairs.push_back(tablePair("audit_log", "", false, {columnPair("id", "", false), columnPair("entry", "", false)}));
    return m;
}

/// The mapping screen's routes on the shared fake engine, answered from state kept here that they change as the
/// engine would.
class MappingEngine : public RouteEngine {
public:
    using Route = Handler;

    MappingEngine()
    {
        state_->connections = {connection("c-src", "shop-primary", "mysql_8"), connection("c-tgt", "warehouse", "postgres_16")};
        state_->databases["c-src"] = {"shop", "shop_archive"};
        state_->databases["c-tgt"] = {"warehouse"};
        state_->schemas["c-src/shop"] = shopSchema();
        state_->schemas["c-tgt/warehouse"] = warehouseSchema();
        state_->proposal = proposedMapping();
        for (const auto& [key, handler] : own_)
            route(key, handler);
    }

    static DaemonConnection connection(std::string id, std::string name, std::string engineText)
    {
        DaemonConnection c;
        c.id = std::move(id);
        c.name = std::move(name);
        c.engine = std::move(engineText);
        c.host = "db.internal";
        c.port = 3306;
        return c;
    }

    void setSchema(const std::string& connectionID, const std::string& databaseName, DiscoveredDatabase schema)
    {
        std::lock_guard lock(state_->mutex);
        state_->schemas[connectionID + "/" + databaseName] = std::move(schema);
    }
    void setDatabases(const std::string& connectionID, std::vector<std::string> names)
    {
        std::lock_guard lock(state_->mutex);
        state_->databases[connectionID] = std::move(names);
    }
    void setProposal(Mapping mapping)
    {
        std::lock_guard lock(state_->mutex);
        state_->proposal = std::move(mapping);
    }
    /// Replaces the route `METHOD path` (no query) with `route`.
    void script(const std::string& methodAndPath, Route handler) { route(methodAndPath, std::move(handler)); }
    void fail(const std::string& methodAndPath, int status, const std::string& message)
    {
        route(methodAndPath, status, apiError(message));
    }
    /// Gives the route back to the state kept here.
    void unscript(const std::string& methodAndPath)
    {
        if (const auto own = own_.find(methodAndPath); own != own_.end())
            route(methodAndPath, own->second);
        else
            unroute(methodAndPath);
    }

    std::vector<ReceivedRequest> requests(const std::string& methodAndTarget) const
    {
        std::vector<ReceivedRequest> out;
        for (const auto& r : engine.requests())
            if (r.method + " " + r.target == methodAndTarget)
                out.push_back(r);
        return out;
    }
    /// The plan as the fake stores it.
    SavedPlan storedPlan(const std::string& id) const
    {
        std::lock_guard lock(state_->mutex);
        return state_->plans.at(id);
    }
    void putPlan(SavedPlan plan)
    {
        std::lock_guard lock(state_->mutex);
        state_->plans[plan.id] = std::move(plan);
    }

    /// The check's answer: the mapping as sent, counted, with `warnings` put on every selected pair.
    static std::string checkReply(const ReceivedRequest& r, std::vector<MappingWarning> warnings = {})
    {
        Mapping m = json::decode<Mapping>(json::Json::parse(r.body).at("mapping").dump());
        for (auto& p : m.pairs)
            p.warnings = p.selected ? warnings : std::vector<MappingWarning>{};
        PreviewEnvelope e{m, MappingSummary::counting(m), std::nullopt};
        return FakeEngine::reply(200, e.toJson().dump());
    }

private:
    // Held by the routes too, so it lasts until the engine's server thread has stopped.
    struct State {
        std::mutex mutex;
        std::vector<DaemonConnection> connections;
        std::map<std::string, std::vector<std::string>> databases;
        std::map<std::string, DiscoveredDatabase> schemas;
        std::map<std::string, SavedPlan> plans;
        Mapping proposal;
        int clock = 1000;
    };

    static ScriptedReply ok(int status, const std::string& body) { return ScriptedReply{FakeEngine::reply(status, body)}; }
    /// The `index`th segment of a request's path, counted from 0 at "v1".
    static std::string segment(const ReceivedRequest& r, int index)
    {
        std::string path = r.target.substr(1, r.target.find('?') - 1);
        for (int i = 0; i < index; ++i)
            path = path.substr(path.find('/') + 1);
        return path.substr(0, path.find('/'));
    }
    static std::string query(const ReceivedRequest& r)
    {
        const auto mark = r.target.find('?');
        return mark == std::string::npos ? std::string() : r.target.substr(mark + 1);
    }
    /// Runs `answer` on the plan the request names, or answers 404.
    static Handler onPlan(std::shared_ptr<State> state, std::function<ScriptedReply(State&, SavedPlan&, const ReceivedRequest&)> answer)
    {
        return [state, answer](const ReceivedRequest& r) {
            std::lock_guard lock(state->mutex);
            const auto found = state->plans.find(segment(r, 2));
            if (found == state->plans.end())
                return ok(404, apiError("No such plan."));
            return answer(*state, found->second, r);
        };
    }

    std::map<std::string, Handler> routes() const
    {
        const std::shared_ptr<State> state = state_;
        return {
            {"GET /v1/connections",
             [state](const ReceivedRequest&) {
                 std::lock_guard lock(state->mutex);
                 json::Json list = json::Json::array();
                 for (const auto& c : state->connections)
                     list.push_back(c.toJson());
                 return ok(200, json::Json{{"connections", list}}.dump());
             }},
            {"POST /v1/connections/*/validate",
             [state](const ReceivedRequest& r) {
                 std::lock_guard lock(state->mutex);
                 ProbeEnvelope e;
                 e.validation.ok = true;
                 e.databases = state->databases[segment(r, 2)];
                 return ok(200, e.toJson().dump());
             }},
            {"GET /v1/connections/*/schema",
             [state](const ReceivedRequest& r) {
                 std::lock_guard lock(state->mutex);
                 const auto found = state->schemas.find(segment(r, 2) + "/" + query(r).substr(std::string("database=").size()));
                 if (found == state->schemas.end())
                     return ok(404, apiError("No such database."));
                 return ok(200, found->second.toJson().dump());
             }},
            {"POST /v1/mappings/preview",
             [state](const ReceivedRequest&) {
                 std::lock_guard lock(state->mutex);
                 PreviewEnvelope e{state->proposal, MappingSummary::counting(state->proposal),
                                   std::vector<TypeFinding>{TypeFinding{"carried", "int carries as integer", std::nullopt}}};
                 return ok(200, e.toJson().dump());
             }},
            {"POST /v1/mappings/check", [](const ReceivedRequest& r) { return ScriptedReply{checkReply(r)}; }},
            {"POST /v1/plans",
             [state](const ReceivedRequest& r) {
                 std::lock_guard lock(state->mutex);
                 const auto body = json::Json::parse(r.body);
                 SavedPlan p;
                 p.id = "plan-" + std::to_string(state->plans.size() + 1);
                 p.name = body.at("name").get<std::string>();
                 p.sourceConnectionID = body.at("source_connection_id").get<std::string>();
                 p.sourceDatabase = body.at("source_database").get<std::string>();
                 p.targetConnectionID = body.at("target_connection_id").get<std::string>();
                 p.targetDatabase = body.at("target_database").get<std::string>();
                 p.mapping = json::decode<Mapping>(body.at("mapping").dump());
                 p.summary = MappingSummary::counting(*p.mapping);
                 p.updatedAt = Timestamp(std::chrono::seconds(++state->clock));
                 state->plans[p.id] = p;
                 return ok(201, p.toJson().dump());
             }},
            {"GET /v1/plans/*", onPlan(state, [](State&, SavedPlan& p, const ReceivedRequest&) { return ok(200, p.toJson().dump()); })},
            {"PUT /v1/plans/*", onPlan(state, [](State& s, SavedPlan& p, const ReceivedRequest& r) {
                 const auto body = json::Json::parse(r.body);
                 p.name = body.at("name").get<std::string>();
                 p.mapping = json::decode<Mapping>(body.at("mapping").dump());
                 p.summary = MappingSummary::counting(*p.mapping);
                 p.updatedAt = Timestamp(std::chrono::seconds(++s.clock));
                 return ok(200, p.toJson().dump());
             })},
            {"POST /v1/plans/*/reconcile", onPlan(state, [](State& s, SavedPlan& p, const ReceivedRequest& r) {
                 const Mapping m = p.mapping.value_or(Mapping{});
                 const bool apply = query(r) == "apply=true";
                 ReconcileEnvelope e{m, MappingSummary::counting(m), {}, std::vector<std::string>{}, apply, false, true};
                 if (apply)
                     p.updatedAt = Timestamp(std::chrono::seconds(++s.clock));
                 return ok(200, e.toJson().dump());
             })},
        };
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    const std::map<std::string, Handler> own_ = routes();
};

/// Holds the replies of the routes that pass through it until the test opens it, so that a step can look at
/// the work in progress for as long as it takes.
class ReplyGate {
public:
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    /// On the fake engine's thread; the bound only ends a failing test.
    void pass()
    {
        std::unique_lock lock(mutex_);
        opened_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

/// Runs events until every piece of engine work started so far has handed back its result, and any work
/// those results set off in turn: after it, a step has sent every request it will send.
inline void drain()
{
    EXPECT_TRUE(waitUntil([] { return enginework::jobsInFlight() == 0; })) << "engine work never finished";
}

/// A model over the fake engine, with helpers that run an operation to its end.
class MappingFixture : public ::testing::Test {
protected:
    MappingFixture() : model(std::make_unique<MappingModel>(fake.client(), QStringLiteral("p1"))) {}

    template <class Start>
    void await(Start start)
    {
        bool done = false;
        start([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; })) << "the operation did not finish";
    }
    bool saveAs(const QString& name)
    {
        bool finished = false;
        bool answer = false;
        model->save(name, [&](bool ok) {
            finished = true;
            answer = ok;
        });
        EXPECT_TRUE(waitUntil([&] { return finished; })) << "the save did not finish";
        return answer;
    }
    /// Spins until the engine has received `n` requests in all.
    void settleRequests(std::size_t n) { ASSERT_TRUE(waitUntil([&] { return fake.engine.requests().size() >= n; })); }
    /// All four ends chosen, as the picker would.
    void chooseEnds()
    {
        model->chooseSource(QStringLiteral("c-src"));
        model->chooseTarget(QStringLiteral("c-tgt"));
        model->chooseSourceDatabase(QStringLiteral("shop"));
        model->chooseTargetDatabase(QStringLiteral("warehouse"));
    }
    /// Ends chosen and a proposal shown, with every request so far answered.
    void discovered()
    {
        chooseEnds();
        await([&](auto done) { model->discover(done); });
        ASSERT_TRUE(waitUntil([&] { return model->sourceDatabases().size() == 2 && model->targetDatabases().size() == 1; }));
    }
    const TablePair& pairNamed(const std::string& table) const
    {
        for (const auto& p : model->mapping().pairs)
            if (p.sourceTable == table)
                return p;
        throw std::runtime_error("no pair " + table);
    }
    const ColumnPair& columnNamed(const std::string& tableName, const std::string& columnName) const
    {
        for (const auto& c : pairNamed(tableName).columns)
            if (c.sourceColumn == columnName)
                return c;
        throw std::runtime_error("no column " + columnName);
    }
    std::string error() const { return model->lastError() ? model->lastError()->toStdString() : std::string("<none>"); }

    MappingEngine fake;
    std::unique_ptr<MappingModel> model;
};

} // namespace pindrel::test

namespace pindrel {
inline void PrintTo(const MappingPhase& phase, std::ostream* os)
{
    static const char* names[] = {"choosingEndpoints", "discovering", "ready", "failed"};
    *os << names[static_cast<int>(phase.kind)];
    if (!phase.failure.isEmpty())
        *os << "(" << phase.failure.toStdString() << ")";
}
} // namespace pindrel
