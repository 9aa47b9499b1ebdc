// The Reconcile screen's model against the real stand-in engine: a reconciliation started from a settled
// comparison (through the engine's route, as the comparisons screen does) is listed, opened, followed to
// its end, its script shown through a fake file manager on a private session bus, and deleted.
#include "client/comparisons/ComparisonRoutes.h"
#include "client/connections/ConnectionRoutes.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "features/reconciliations/model/ReconcileModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/menubar/PrivateBus.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnection>
#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace pindrel::test {
namespace {

using menubar::test::PrivateBus;

/// org.freedesktop.FileManager1 as a desktop offers it, recording what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    explicit FakeFileManager(QDBusConnection bus) : bus_(std::move(bus))
    {
        bus_.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), this, QDBusConnection::ExportAllSlots);
        bus_.registerService(QStringLiteral("org.freedesktop.FileManager1"));
    }
    QStringList shown;

public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown << uris; }

private:
    QDBusConnection bus_;
};

TEST(ReconcileEndToEnd, AStartedReconciliationIsListedFollowedRevealedAndDeleted)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());

    // A settled comparison of the stand-in's built-in "sales" database.
    const DaemonProject project = createProject(client, "Warehouse");
    ConnectionDraft draft;
    draft.name = "Primary";
    draft.host = "127.0.0.1";
    draft.port = 1;
    const DaemonConnection source = createConnection(client, draft, project.id);
    draft.name = "Replica";
    draft.role = ConnectionRole::target;
    const DaemonConnection target = createConnection(client, draft, project.id);
    const MappingPreview preview = previewMapping(client, source.id, "sales", target.id, "sales");
    const SavedPlan plan = createPlan(client, project.id, "Nightly", source.id, "sales", target.id, "sales", preview.mapping);
    const std::string comparisonID = startComparison(client, plan.id, project.id, std::nullopt).runID;
    ASSERT_TRUE(waitUntil([&] { return comparison(client, comparisonID, project.id).isSettled(); }));
    ASSERT_TRUE(comparison(client, comparisonID, project.id).canReconcile());

    // The comparisons screen's sheet starts it with a script inside the home; here the route does.
    const std::filesystem::path folder = std::filesystem::path(engine.home()) / "scripts";
    std::filesystem::create_directories(folder);
    const std::string scriptPath = (folder / "fix.sql").string();
    const std::string runID =
        applyComparison(client, comparisonID, project.id, false, {}, std::nullopt, scriptPath).runID;

    PrivateBus bus;
    ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
    FakeFileManager fileManager(bus.connect());
    platform::FileManagerReveal reveal(bus.connect(), [](const QString&) { ADD_FAILURE() << "the file manager answers"; });

    ReconcileModel model;
    model.setClient(client);
    model.setProject(QString::fromStdString(project.id));
    model.setReveal(&reveal);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    ASSERT_FALSE(model.hasError()) << model.error().toStdString();
    ASSERT_TRUE(model.runs()->find(runID));

    // Opened as the shell hands it over, then followed until the engine reports it settled.
    model.watch(QString::fromStdString(runID));
    ASSERT_TRUE(waitUntil([&] { return model.watching().has_value(); }));
    model.followWatched();
    ASSERT_TRUE(waitUntil([&] { return model.watching()->isSettled() && !model.following(); }))
        << model.watching()->state;
    EXPECT_EQ(model.watching()->state, "succeeded");
    EXPECT_TRUE(model.watched()->canReveal());
    EXPECT_EQ(model.runs()->find(runID)->state, "succeeded") << "the poll replaced the row";
    EXPECT_TRUE(std::filesystem::exists(scriptPath));

    ASSERT_TRUE(model.revealScript());
    ASSERT_TRUE(waitUntil([&] { return !fileManager.shown.isEmpty(); }));
    EXPECT_EQ(fileManager.shown, QStringList{QUrl::fromLocalFile(QString::fromStdString(scriptPath)).toString()});

    model.askDelete(QString::fromStdString(runID));
    EXPECT_TRUE(model.deleteMessage().contains("the script file is kept"));
    model.confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return !model.watching() && !model.runs()->find(runID) && !model.loading(); }));
    EXPECT_FALSE(model.hasError()) << model.error().toStdString();
    EXPECT_TRUE(reconciliations(client, project.id).empty());
    EXPECT_TRUE(std::filesystem::exists(scriptPath)) << "deleting the record keeps the script";
}

TEST(ReconcileEndToEnd, WithoutAFileManagerTheFolderOpens)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
    QStringList opened;
    platform::FileManagerReveal reveal(bus.connect(), [&](const QString& folder) { opened << folder; });
    EXPECT_FALSE(reveal.reveal({QStringLiteral("relative/fix.sql")}));
    ASSERT_TRUE(reveal.reveal({QStringLiteral("/home/dba/scripts/fix.sql")}));
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{"/home/dba/scripts"}) << "the folder, never the script";
}

} // namespace
} // namespace pindrel::test

#include "ReconcileEndToEndTest.moc"
