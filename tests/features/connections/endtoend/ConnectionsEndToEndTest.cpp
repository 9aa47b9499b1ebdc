// The connections screen's models against the real stand-in engine: create through the editor (test, then
// save), see the row with its health, edit the notes without touching the password, check it, delete it.
#include "features/connections/editor/ConnectionEditorModel.h"
#include "features/connections/list/ConnectionsModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/features/connections/support/ConnectionsFake.h"

#include "client/projects/ProjectRoutes.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

TEST(ConnectionsOnEngine, CreateListEditCheckAndDelete)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
    const DaemonClient client(engine.socketPath(), std::chrono::seconds(10));
    const QString project = QString::fromStdString(createProject(client, "Shop").id);

    // The stand-in tests a server by connecting to it: give it one to find.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));

    ConnectionsModel model;
    model.setClient(client);
    model.setProject(project);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return model.phase() == ConnectionsModel::Phase::loaded; }));
    const auto before = model.connections().size();

    model.openCreate();
    ConnectionEditorModel* editor = model.editor();
    ASSERT_TRUE(editor);
    editor->setName("Orders primary");
    editor->setHost("127.0.0.1");
    editor->setPortText(QString::number(server.serverPort()));
    editor->setUsername("sync");
    editor->setPassword("s3cret");
    editor->advance();
    ASSERT_TRUE(waitUntil([&] { return !editor->busy(); }));
    ASSERT_EQ(editor->failure(), std::nullopt);
    ASSERT_EQ(editor->step(), ConnectionEditorModel::Step::validate);
    EXPECT_TRUE(editor->probeOk());

    editor->advance();
    ASSERT_TRUE(waitUntil([&] { return model.editor() == nullptr && model.connections().size() == before + 1; }));
    const auto created = std::find_if(model.connections().begin(), model.connections().end(),
                                      [](const auto& c) { return c.name == "Orders primary"; });
    ASSERT_NE(created, model.connections().end());
    const DaemonConnection row = *created;
    EXPECT_TRUE(row.hasPassword);
    const QVariantMap shown = model.rows()->row(static_cast<int>(created - model.connections().begin()));
    EXPECT_EQ(shown["healthTitle"], "Connected");
    EXPECT_EQ(shown["address"], "127.0.0.1:" + QString::number(server.serverPort()));

    // Editing only the notes leaves the stored password in place.
    model.openEdit(QString::fromStdString(row.id));
    editor = model.editor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->draft().password, "");
    editor->setNotes("Main shop database");
    editor->advance();
    ASSERT_TRUE(waitUntil([&] { return model.editor() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& c : model.connections())
            if (c.id == row.id)
                return c.notes == "Main shop database";
        return false;
    }));
    for (const auto& c : model.connections()) {
        if (c.id == row.id) {
            EXPECT_TRUE(c.hasPassword);
        }
    }

    // A check of a server that went away shows it unreachable.
    server.close();
    bool checked = false;
    QObject::connect(&model, &ConnectionsModel::validateFinished, &model, [&] { checked = true; });
    model.validate(QString::fromStdString(row.id));
    ASSERT_TRUE(waitUntil([&] { return checked; }));
    EXPECT_EQ(model.lastError(), std::nullopt);
    EXPECT_EQ(model.unreachableCount(), 1);

    bool deleted = false;
    QObject::connect(&model, &ConnectionsModel::deleteFinished, &model, [&] { deleted = true; });
    model.delete_(QString::fromStdString(row.id));
    ASSERT_TRUE(waitUntil([&] { return deleted; }));
    EXPECT_EQ(model.connections().size(), before);
    EXPECT_EQ(model.lastError(), std::nullopt);
}

} // namespace
} // namespace pindrel::test
