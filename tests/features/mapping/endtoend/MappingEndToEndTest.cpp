// The mapping model against the real stand-in engine: from two chosen endpoints to a saved plan, reopened.
#include "client/connections/ConnectionRoutes.h"
#include "client/plans/ExpressionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "tests/engine/EngineProcess.h"
#include "tests/features/mapping/support/MappingEngine.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pindrel::test {
namespace {

/// A local port that accepts connections, standing in for a database server that the engine probes.
class ListeningPort {
public:
    ListeningPort()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), size) == 0 && ::listen(fd_, 16) == 0
            && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~ListeningPort() { ::close(fd_); }
    ListeningPort(const ListeningPort&) = delete;
    ListeningPort& operator=(const ListeningPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class MappingOnEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
        client = DaemonClient(engine.socketPath(), std::chrono::seconds(10));
        project = QString::fromStdString(createProject(client, "Shop sync").id);
        ASSERT_NE(server.port(), 0);
        source = connection("shop-primary", DatabaseEngine::mysql8, "127.0.0.1", server.port());
        target = connection("warehouse", DatabaseEngine::postgres16, "127.0.0.1", server.port());
    }

    std::string connection(const std::string& name, DatabaseEngine kind, const std::string& host, std::int64_t port)
    {
        ConnectionDraft d;
        d.name = name;
        d.engine = kind;
        d.host = host;
        d.port = port;
        d.username = "sync";
        d.password = "secret";
        return createConnection(client, d, project.toStdString()).id;
    }

    template <class Start>
    static void await(Start start)
    {
        bool done = false;
        start([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }, 15000)) << "the operation did not finish";
    }

    static const TablePair* find(const MappingModel& m, const std::string& table)
    {
        for (const auto& p : m.mapping().pairs)
            if (p.sourceTable == table)
                return &p;
        return nullptr;
    }

    ListeningPort server;
    EngineProcess engine;
    DaemonClient client{std::string()};
    QString project;
    std::string source;
    std::string target;
};

TEST_F(MappingOnEngine, ChooseDiscoverEditSaveReopenAndCheck)
{
    MappingModel model(client, project);
    await([&](auto done) { model.loadConnections(done); });
    ASSERT_EQ(model.connections().size(), 2u);

    // The picker's gestures: both connections, then a database listed on each.
    model.chooseSource(QString::fromStdString(source));
    model.chooseTarget(QString::fromStdString(target));
    ASSERT_TRUE(waitUntil([&] { return !model.sourceDatabases().isEmpty() && !model.targetDatabases().isEmpty(); }, 15000));
    ASSERT_TRUE(model.sourceDatabases().contains("sales"));
    model.chooseSourceDatabase(QStringLiteral("sales"));
    model.chooseTargetDatabase(QStringLiteral("sales"));
    ASSERT_TRUE(model.canDiscover());

    await([&](auto done) { model.discover(done); });
    ASSERT_EQ(model.phase(), MappingPhase::ready()) << model.phase().failure.toStdString();
    ASSERT_FALSE(model.mapping().pairs.empty());
    ASSERT_TRUE(model.targetSchema());
    const TablePair* orders = find(model, "orders");
    ASSERT_NE(orders, nullptr);
    ASSERT_FALSE(orders->targetTable.empty());

    // A few edits: include, key, cast, an expression the engine evaluates, and a table left out.
    const ExpressionResult evaluated = evaluateExpression(client, source, "sales", "orders", "UPPER(status)", "");
    ASSERT_TRUE(evaluated.ok) << evaluated.error.value_or("");
    model.setColumnIncluded(QStringLiteral("orders"), QStringLiteral("placed_at"), false);
    model.setColumnKey(QStringLiteral("orders"), QStringLiteral("customer_id"), true);
    model.setExpression(QStringLiteral("orders"), QStringLiteral("status"), QStringLiteral("UPPER(status)"));
    model.setCast(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("decimal(14,2)"));
    model.setTargetTable(QStringLiteral("customers"), QString());
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }, 15000));
    model.selectAll(false);
    model.setSelected(QStringLiteral("orders"), true);
    drain(300);
    ASSERT_FALSE(model.busy());
    ASSERT_EQ(model.lastError(), std::nullopt) << model.lastError()->toStdString();

    bool saved = false;
    await([&](auto done) {
        model.save(QStringLiteral("Nightly orders"), [&, done](bool ok) {
            saved = ok;
            done();
        });
    });
    ASSERT_TRUE(saved) << model.lastError().value_or(QString()).toStdString();
    ASSERT_TRUE(model.savedPlan());
    EXPECT_TRUE(model.endpointsLocked());
    ASSERT_TRUE(model.drift());

    // Reopen in a fresh editor, as the plans screen does.
    const SavedPlan stored = plan(client, model.savedPlan()->id);
    MappingModel reopened(client, project);
    await([&](auto done) { reopened.loadConnections(done); });
    await([&](auto done) { reopened.open(stored, done); });
    EXPECT_EQ(reopened.phase(), MappingPhase::ready());
    EXPECT_TRUE(reopened.endpointsMatchSavedPlan());
    EXPECT_FALSE(reopened.hasUnsavedEdits());
    ASSERT_TRUE(reopened.drift());
    const TablePair* again = find(reopened, "orders");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->selected);
    auto columnOf = [&](const std::string& name) {
        for (const ColumnPair& c : again->columns)
            if (c.sourceColumn == name)
                return c;
        ADD_FAILURE() << "no column " << name;
        return ColumnPair{};
    };
    EXPECT_FALSE(columnOf("placed_at").included);
    EXPECT_TRUE(columnOf("customer_id").key);
    EXPECT_EQ(columnOf("status").expression, "UPPER(status)");
    EXPECT_EQ(columnOf("total").cast, "decimal(14,2)");
    const TablePair* customers = find(reopened, "customers");
    ASSERT_NE(customers, nullptr);
    EXPECT_TRUE(customers->targetTable.empty());
    EXPECT_FALSE(customers->selected);

    // Check Schemas on the reopened plan.
    await([&](auto done) { reopened.reconcile(false, done); });
    EXPECT_EQ(reopened.lastError(), std::nullopt);
    EXPECT_FALSE(reopened.busy());
    EXPECT_TRUE(reopened.drift()->runnable);
}

} // namespace
} // namespace pindrel::test
