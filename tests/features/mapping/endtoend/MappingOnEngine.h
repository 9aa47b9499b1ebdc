#pragma once
// A real stand-in engine with a project and two connections (a MySQL source and a PostgreSQL target on a
// local port that accepts connections), and the editor's steps that every end-to-end run of a mapping
// shares: choose both ends, discover, edit a few pairs, and find those edits again in a reopened plan.
// Used by the mapping model's own run and by the plans screen's run through its coordinator.
#include "client/connections/ConnectionRoutes.h"
#include "client/core/EngineWorkInFlight.h"
#include "client/projects/ProjectRoutes.h"
#include "features/mapping/model/MappingModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace pindrel::test {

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
    /// The column expression the runs try on the engine and keep in the plan.
    static constexpr const char* kExpression = "UPPER(status)";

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

    static bool eventually(const std::function<bool()>& done) { return waitUntil(done); }

    /// Starts an operation that takes a completion and waits for it.
    template <class Start>
    static void await(Start start)
    {
        bool done = false;
        start([&] { done = true; });
        ASSERT_TRUE(eventually([&] { return done; })) << "the operation did not finish";
    }

    static const TablePair* find(const MappingModel& m, const std::string& table)
    {
        for (const auto& p : m.mapping().pairs)
            if (p.sourceTable == table)
                return &p;
        return nullptr;
    }

    /// The picker's gestures on a model whose connections are listed: both connections, then the
    /// database "sales" on each; then the discovery.
    void chooseAndDiscover(MappingModel& model)
    {
        ASSERT_EQ(model.connections().size(), 2u);
        model.chooseSource(QString::fromStdString(source));
        model.chooseTarget(QString::fromStdString(target));
        ASSERT_TRUE(eventually([&] { return !model.sourceDatabases().isEmpty() && !model.targetDatabases().isEmpty(); }));
        ASSERT_TRUE(model.sourceDatabases().contains("sales"));
        model.chooseSourceDatabase(QStringLiteral("sales"));
        model.chooseTargetDatabase(QStringLiteral("sales"));
        ASSERT_TRUE(model.canDiscover());

        await([&](auto done) { model.discover(done); });
        ASSERT_EQ(model.phase(), MappingPhase::ready()) << model.phase().failure.toStdString();
        ASSERT_TRUE(model.targetSchema());
        const TablePair* orders = find(model, "orders");
        ASSERT_NE(orders, nullptr);
        ASSERT_FALSE(orders->targetTable.empty());
    }

    /// A few edits, each checked by the engine: a column left out, a key, the expression, a cast and a
    /// table without target; then only "orders" selected.
    static void edit(MappingModel& model)
    {
        model.setColumnIncluded(QStringLiteral("orders"), QStringLiteral("placed_at"), false);
        model.setColumnKey(QStringLiteral("orders"), QStringLiteral("customer_id"), true);
        model.setExpression(QStringLiteral("orders"), QStringLiteral("status"), QString::fromLatin1(kExpression));
        model.setCast(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("decimal(14,2)"));
        model.setTargetTable(QStringLiteral("customers"), QString());
        ASSERT_TRUE(eventually([&] { return !model.busy(); }));
        model.selectAll(false);
        model.setSelected(QStringLiteral("orders"), true);
        ASSERT_TRUE(eventually([] { return enginework::jobsInFlight() == 0; }));
        ASSERT_FALSE(model.busy());
        ASSERT_EQ(model.lastError(), std::nullopt) << model.lastError()->toStdString();
    }

    /// Saves the model's mapping as a plan; the model's own failure text when it does not.
    static void save(MappingModel& model, const QString& name)
    {
        bool saved = false;
        await([&](auto done) {
            model.save(name, [&, done](bool ok) {
                saved = ok;
                done();
            });
        });
        ASSERT_TRUE(saved) << model.lastError().value_or(QString()).toStdString();
        ASSERT_TRUE(model.savedPlan());
        EXPECT_TRUE(model.endpointsLocked());
    }

    /// A model that opened the saved plan holds the edits of `edit`, and nothing unsaved.
    static void expectEdits(const MappingModel& reopened)
    {
        EXPECT_EQ(reopened.phase(), MappingPhase::ready());
        EXPECT_TRUE(reopened.endpointsMatchSavedPlan());
        EXPECT_FALSE(reopened.hasUnsavedEdits());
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
        EXPECT_EQ(columnOf("status").expression, kExpression);
        EXPECT_EQ(columnOf("total").cast, "decimal(14,2)");
        const TablePair* customers = find(reopened, "customers");
        ASSERT_NE(customers, nullptr);
        EXPECT_TRUE(customers->targetTable.empty());
        EXPECT_FALSE(customers->selected);
    }

    ListeningPort server;
    EngineProcess engine;
    DaemonClient client{std::string()};
    QString project;
    std::string source;
    std::string target;
};

} // namespace pindrel::test
