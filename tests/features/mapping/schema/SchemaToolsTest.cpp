// The table grid's schema tools over a mapping model on the fake engine: which tools show and when they
// are enabled, the drift checks they start (asking before unsaved edits are lost), the DDL comparison
// request, and the schema export: the engine's script written byte for byte, failures in the model's
// error with no file left behind.
#include "features/mapping/schema/SchemaToolsModel.h"
#include "tests/features/mapping/support/MappingEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

using Side = SchemaToolsModel::Side;

// Both help texts are compared whole, so a change of wording in the model has to be made here too.
const QString checkHelpMatching = QStringLiteral("Re-read both schemas and report anything this plan no longer matches");
const QString checkHelpDiffering = QStringLiteral(
    "The endpoints on screen are not the ones this plan was saved with. Save the changes first, then check them.");
// Method and path without the query. Replies are scripted under this key, while counts append
// "?database=...&format=sql", so they also prove which database was asked for.
const std::string sourceDDL = "GET /v1/connections/c-src/ddl";
const std::string targetDDL = "GET /v1/connections/c-tgt/ddl";

// Every test starts with a discovered but unsaved mapping from c-src/shop to c-tgt/warehouse, with
// the tools attached to its model. Tests that need a plan call save() first. As members of the
// derived class, the tools are destroyed before the base fixture and the model it holds.
class SchemaTools : public MappingFixture {
protected:
    void SetUp() override
    {
        discovered();
        tools.setMapping(model.get());
    }
    // Saving also runs one drift check, so after this call the count for plan-1's reconcile
    // request already stands at 1. Later counts build on that.
    void save()
    {
        ASSERT_TRUE(saveAs(QStringLiteral("Nightly")));
        ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    }
    /// Exports `side` into the temporary folder and waits for the export to end.
    QString exportTo(Side side, const QString& name)
    {
        // A refused export never sets savingDDL, so the wait ends at once and the path is still
        // returned. Callers must check the file or the requests to learn what happened.
        const QString path = dir.filePath(name);
        tools.exportSchema(side, QUrl::fromLocalFile(path));
        EXPECT_TRUE(waitUntil([&] { return !tools.savingDDL(); })) << "the export did not end";
        return path;
    }
    static QByteArray contents(const QString& path)
    {
        // Opened without text mode, so line ends come back untouched. A file that can't be opened
        // gives the same empty array as an empty one.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Counts only requests for the databases the fixture starts with; a test that renames one has
    // to count its own.
    int ddlRequests() const { return fake.count(sourceDDL + "?database=shop&format=sql") + fake.count(targetDDL + "?database=warehouse&format=sql"); }

    SchemaToolsModel tools;
    QTemporaryDir dir;
};

TEST_F(SchemaTools, AnUnsavedMappingHasNoCheckAndNothingToFoldInto)
{
    EXPECT_FALSE(tools.checkShown());
    EXPECT_TRUE(tools.endpointsChosen());
    EXPECT_TRUE(tools.compareEnabled());
    EXPECT_TRUE(tools.exportEnabled());
    EXPECT_FALSE(tools.rediscoverEnabled()) << "a mapping never saved has no plan to fold changes into";
    EXPECT_THAT(tools.rediscoverHelp().toStdString(), ::testing::HasSubstr("Save the mapping as a plan first"));

    // The actions are called directly, past their disabled state, and the request total must not
    // move: the refusal lies in the methods themselves, not just in the flags.
    const auto sent = fake.engine.requests().size();
    tools.checkSchemas();
    tools.rediscover();
    drain();
    EXPECT_EQ(fake.engine.requests().size(), sent);
}

TEST_F(SchemaTools, CheckSchemasFollowsTheSavedPlansEndpoints)
{
    save();
    EXPECT_TRUE(tools.checkShown());
    EXPECT_TRUE(tools.checkEnabled());
    EXPECT_EQ(tools.checkHelp(), checkHelpMatching);
    EXPECT_TRUE(tools.rediscoverEnabled());

    QSignalSpy changed(&tools, &SchemaToolsModel::stateChanged);
    // Differs from the saved name only in case, which is enough: database names are compared
    // exactly. The tool stays shown but is disabled, and its help says why.
    model->setTargetDatabase(QStringLiteral("Warehouse"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(tools.checkShown());
    EXPECT_FALSE(tools.checkEnabled());
    EXPECT_EQ(tools.checkHelp(), checkHelpDiffering);
    tools.checkSchemas();
    drain();
    EXPECT_EQ(fake.count("POST /v1/plans/plan-1/reconcile"), 1) << "only the one after saving";

    // Putting the old name back enables the check without a save, so the comparison is with the
    // plan's endpoints and not with a record of edits having been made.
    model->setTargetDatabase(QStringLiteral("warehouse"));
    EXPECT_TRUE(tools.checkEnabled());
    EXPECT_EQ(tools.checkHelp(), checkHelpMatching);
}

TEST_F(SchemaTools, ThreeOfFourEndsDisableCompareAndExportsButNotRediscover)
{
    save();
    // nullopt means no database chosen, unlike an empty name. One missing end disables export as a
    // whole, though exportRequest still answers for the side that is complete. Re-discovery works
    // from the saved plan and stays enabled.
    model->setSourceDatabase(std::nullopt);
    EXPECT_FALSE(tools.endpointsChosen());
    EXPECT_FALSE(tools.compareEnabled());
    EXPECT_FALSE(tools.exportEnabled());
    EXPECT_TRUE(tools.rediscoverEnabled());
    EXPECT_TRUE(tools.exportRequest(Side::Source).isEmpty());
    EXPECT_FALSE(tools.exportRequest(Side::Target).isEmpty()) << "the target side is whole";

    // Reached anyway, they do nothing.
    QSignalSpy compare(&tools, &SchemaToolsModel::compareRequested);
    tools.compareDDL();
    tools.exportSchema(Side::Source, QUrl::fromLocalFile(dir.filePath("x.sql")));
    drain();
    EXPECT_EQ(compare.count(), 0);
    EXPECT_FALSE(tools.savingDDL());
    // A missing database would most likely slip out as an empty one, so that is the request looked
    // for.
    EXPECT_EQ(fake.count(sourceDDL + "?database=&format=sql"), 0);
}

TEST_F(SchemaTools, AnEmptyDatabaseNameCountsAsChosen)
{
    model->setSourceDatabase(QString());
    EXPECT_TRUE(tools.endpointsChosen());
    EXPECT_TRUE(tools.compareEnabled());
    EXPECT_TRUE(tools.exportEnabled());
    // The empty name is used as it is: "" followed by "-schema.sql".
    EXPECT_EQ(tools.exportRequest(Side::Source)["fileName"], "-schema.sql");
    fake.script(sourceDDL, [](const ReceivedRequest&) { return ScriptedReply{FakeEngine::reply(200, "-- empty\n", "text/plain")}; });
    exportTo(Side::Source, "empty.sql");
    // The empty database still travels in the query as "database=", so the parameter is not
    // dropped.
    EXPECT_EQ(fake.count(sourceDDL + "?database=&format=sql"), 1);
}

TEST_F(SchemaTools, ThePanelProposesTheDatabaseNameAndNamesTheSide)
{
    // Both sides now use a database called shop and would propose the same file name, which leaves
    // the title to tell them apart.
    model->setTargetDatabase(QStringLiteral("shop"));
    const QVariantMap target = tools.exportRequest(Side::Target);
    EXPECT_EQ(target["title"], "Save the target schema");
    EXPECT_EQ(target["fileName"], "shop-schema.sql");
    EXPECT_TRUE(target["location"].toUrl().isLocalFile());
    // The location is a full local path that already ends in the proposed name.
    EXPECT_EQ(QFileInfo(target["location"].toUrl().toLocalFile()).fileName(), "shop-schema.sql");
    EXPECT_EQ(tools.exportRequest(Side::Source)["title"], "Save the source schema");

    // A name that would point into another folder stays one file name.
    model->setSourceDatabase(QStringLiteral("sales/2024"));
    EXPECT_EQ(tools.exportRequest(Side::Source)["fileName"], "sales_2024-schema.sql");
}

TEST_F(SchemaTools, CompareAsksForTheFourEndsWithEachSidesEngine)
{
    // The request names each side's engine, which goes with the connections, so they are loaded
    // before comparing.
    await([&](auto done) { model->loadConnections(done); });
    QSignalSpy compare(&tools, &SchemaToolsModel::compareRequested);
    tools.compareDDL();
    ASSERT_EQ(compare.count(), 1);
    // Copied into a plain map and compared whole, so a missing or extra key fails as well as a
    // wrong value.
    std::map<std::string, std::string> request;
    for (const auto& [key, value] : compare.at(0).at(0).toMap().asKeyValueRange())
        request[key.toStdString()] = value.toString().toStdString();
    EXPECT_EQ(request, (std::map<std::string, std::string>{{"sourceConnectionID", "c-src"}, {"sourceDatabase", "shop"},
                                                           {"targetConnectionID", "c-tgt"}, {"targetDatabase", "warehouse"},
                                                           {"sourceEngine", "mysql_8"}, {"targetEngine", "postgres_16"}}));
    drain();
    EXPECT_EQ(fake.count("POST /v1/mappings/ddl-compare"), 0) << "the comparison sheet does its own engine work";
}

TEST_F(SchemaTools, ChecksAndRediscoveryRunTheDriftCheckAndAskBeforeDroppingEdits)
{
    save();
    tools.checkSchemas();
    // Read straight after the call, before any waiting: the model is busy as soon as the check
    // starts.
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(tools.checkEnabled());
    EXPECT_FALSE(tools.compareEnabled());
    EXPECT_FALSE(tools.rediscoverEnabled());
    EXPECT_TRUE(tools.exportEnabled()) << "an export does not wait for the model";
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    tools.rediscover();
    // Waits for the plan to be fetched again as well as for the model to be idle, so the counts
    // below are taken once re-discovery has finished.
    ASSERT_TRUE(waitUntil([&] { return fake.count("GET /v1/plans/plan-1") == 1 && !model->busy(); }));
    // One check from saving and one from checkSchemas make 2. Re-discovery sends "?apply=true",
    // which is counted under its own key.
    EXPECT_EQ(fake.count("POST /v1/plans/plan-1/reconcile"), 2);
    EXPECT_EQ(fake.count("POST /v1/plans/plan-1/reconcile?apply=true"), 1);

    // With unsaved edits nothing is sent until the user agrees; dismissing keeps the edit.
    model->setFilter(QStringLiteral("orders"), QStringLiteral("total > 0"));
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    // Taken once the edit has settled, so a request caused by the edit itself can't blur the
    // comparison.
    const auto sent = fake.engine.requests().size();
    tools.rediscover();
    EXPECT_TRUE(tools.confirming());
    EXPECT_EQ(tools.confirmAction(), "Re-discover");
    tools.dismiss();
    // Asking again after a dismissal replaces the pending action: the prompt now offers the check,
    // no longer the re-discovery.
    tools.checkSchemas();
    EXPECT_EQ(tools.confirmAction(), "Check Schemas");
    drain();
    EXPECT_EQ(fake.engine.requests().size(), sent);
    EXPECT_EQ(pairNamed("orders").filter, "total > 0");

    tools.confirm();
    EXPECT_FALSE(tools.confirming());
    // confirm() runs the action asked for last. The plain reconcile count goes from 2 to 3,
    // whereas a re-discovery would have raised the "?apply=true" count.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/plans/plan-1/reconcile") == 3 && !model->busy(); }));
    EXPECT_EQ(pairNamed("orders").filter, "") << "the saved plan's mapping replaced the edit";
}

TEST_F(SchemaTools, TheExportWritesTheEnginesScriptByteForByte)
{
    // Multi-byte text, CRLF line ends and no final line break: nothing is re-encoded or added.
    const std::string script = "-- Schéma « shop »\r\nCREATE TABLE `orders` (id int);\r\n-- 注文";
    fake.script(sourceDDL, [&](const ReceivedRequest&) { return ScriptedReply{FakeEngine::reply(200, script, "text/plain")}; });
    const QString path = dir.filePath("shop-schema.sql");
    {
        // The inner block closes the file, so the old contents are on disk before the export
        // replaces them.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer file that must be replaced whole");
    }

    exportTo(Side::Source, "shop-schema.sql");
    EXPECT_EQ(fake.count(sourceDDL + "?database=shop&format=sql"), 1);
    EXPECT_EQ(contents(path), QByteArray::fromStdString(script));
    EXPECT_EQ(error(), "<none>");
    // Listing the folder also catches a leftover under another name, which checking the path alone
    // would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"shop-schema.sql"}) << "no temporary file left";

    exportTo(Side::Target, "warehouse.sql");
    EXPECT_EQ(fake.count(targetDDL + "?database=warehouse&format=sql"), 1);
}

TEST_F(SchemaTools, OneExportAtATimeWhicheverSide)
{
    fake.script(sourceDDL, [](const ReceivedRequest&) {
        // The 150 ms keep the first export running while the second is asked for.
        return ScriptedReply{FakeEngine::reply(200, "SELECT 1;", "text/plain"), AfterReply::Close, true, std::chrono::milliseconds(150)};
    });
    tools.exportSchema(Side::Source, QUrl::fromLocalFile(dir.filePath("a.sql")));
    EXPECT_TRUE(tools.savingDDL());
    EXPECT_FALSE(tools.exportEnabled());
    // An export has its own running flag: it blocks further exports but neither marks the model
    // busy nor disables the comparison.
    EXPECT_TRUE(tools.compareEnabled());
    EXPECT_FALSE(model->busy());
    tools.exportSchema(Side::Target, QUrl::fromLocalFile(dir.filePath("b.sql")));
    ASSERT_TRUE(waitUntil([&] { return !tools.savingDDL(); }));
    drain();
    // The second export is dropped, not queued: even after the first has ended and the loop is
    // drained, there is one request and no b.sql.
    EXPECT_EQ(ddlRequests(), 1) << "the second export was refused while the first ran";
    EXPECT_TRUE(tools.exportEnabled());
    EXPECT_FALSE(QFile::exists(dir.filePath("b.sql")));
}

// One way for an export to fail: how to set the engine up, where to write, and the error to
// expect.
struct ExportFailure {
    // Also becomes the test's name in the suite, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    std::function<void(MappingEngine&)> arrange;
    /// Where the file goes, under the temporary folder.
    const char* file;
    // A regular expression that has to match the whole error, so literal dots and brackets are
    // escaped.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ExportFailure& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SchemaExportFailure : public SchemaTools, public ::testing::WithParamInterface<ExportFailure> {};

TEST_P(SchemaExportFailure, LandsInTheModelsErrorAndLeavesNoFile)
{
    // The failure has to be arranged before the export starts, as exportTo returns only when it
    // has ended.
    GetParam().arrange(fake);
    const QString path = exportTo(Side::Source, QString::fromLatin1(GetParam().file));
    EXPECT_THAT(error(), ::testing::MatchesRegex(GetParam().expected));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(tools.savingDDL());
    EXPECT_TRUE(tools.exportEnabled());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{}) << "no partial or temporary file";
}

// The cases fail at successive stages: the engine refuses, the reply can't be decoded, and the
// file can't be written. All share the same body, so each must also clear the running flag and
// allow another export.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchemaExportFailure,
    ::testing::Values(
        ExportFailure{"RejectedShowsTheEnginesOwnWords",
                      [](MappingEngine& f) { f.fail(sourceDDL, 409, "The source database is being restored."); },
                      "shop-schema.sql", "The source database is being restored\\."},
        ExportFailure{"UnreadableTextShowsThePlainForm",
                      [](MappingEngine& f) {
                          // The status is 200, so the failure comes from the text: the bytes ff
                          // and fe can't occur in UTF-8.
                          f.script(sourceDDL, [](const ReceivedRequest&) {
                              return ScriptedReply{FakeEngine::reply(200, "CREATE TABLE \xff\xfe;", "text/plain")};
                          });
                      },
                      "shop-schema.sql", "decoding\\(\"the DDL script was not readable text\"\\)"},
        ExportFailure{"AnUnwritablePlaceNamesTheFile",
                      [](MappingEngine& f) {
                          // The engine's answer is good here; the write fails because
                          // missing-folder is never created. The pattern leaves the temporary path
                          // and the system's reason open, since both vary by machine.
                          f.script(sourceDDL, [](const ReceivedRequest&) {
                              return ScriptedReply{FakeEngine::reply(200, "SELECT 1;", "text/plain")};
                          });
                      },
                      "missing-folder/shop-schema.sql", "Could not write .*missing-folder/shop-schema\\.sql: .+"}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace pindrel::test
