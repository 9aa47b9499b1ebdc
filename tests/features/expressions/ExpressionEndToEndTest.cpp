// The editor's model against the real stand-in engine: each chip's snippet, quoted for the source's
// dialect, is evaluated on a real row; a typed mistake is refused; a stopped engine is reported.
#include "ExpressionTesting.h"

#include "tests/engine/EngineProcess.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "features/expressions/editor/ExpressionEditorModel.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Registers the connection through the engine and hands back its id, so the engine must be running
// when this is called.
std::string sourceConnection(const DaemonClient& client, const std::string& project, DatabaseEngine engine)
{
    ConnectionDraft draft;
    draft.name = "Source";
    draft.engine = engine;
    draft.host = "127.0.0.1";
    draft.port = 1;
    return createConnection(client, draft, project).id;
}

// Describes the column first, then hands over the client, and calls open() last, when everything
// is in place. setProperty() takes names as text and its return value is dropped here, so a
// misspelt name compiles and shows up only in a later expectation.
void openOn(ExpressionEditorModel& model, const EngineProcess& engine, const std::string& connection,
            const char* sourceEngine)
{
    model.setProperty("connectionId", QString::fromStdString(connection));
    model.setProperty("database", "sales");
    model.setProperty("table", "customers");
    model.setProperty("column", "name");
    model.setProperty("sourceType", "varchar(255)");
    model.setProperty("sourceEngine", sourceEngine);
    model.setClient(DaemonClient(engine.socketPath()));
    model.open();
}

// True only means that nothing is pending any more. A refused or failed evaluation settles as
// well, so callers check the outcome themselves.
bool settled(ExpressionEditorModel& model)
{
    return waitUntil([&] { return !model.evaluator()->pending(); });
}

} // namespace

TEST(ExpressionEndToEnd, ChipsTypingAndAStoppedEngine)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const std::string project = createProject(client, "Warehouse").id;

    // Both halves of a pair must name the same engine: the first goes into the stored connection,
    // the second tells the model which dialect to quote for.
    for (const auto& [family, raw] : {std::pair{DatabaseEngine::mysql8, "mysql_8"},
                                      std::pair{DatabaseEngine::postgres16, "postgres_16"}}) {
        SCOPED_TRACE(raw);
        ExpressionEditorModel model;
        openOn(model, engine, sourceConnection(client, project, family), raw);
        ASSERT_TRUE(settled(model));
        EXPECT_TRUE(model.canSave()) << "a blank expression may always be saved";

        QString name;
        // The expected values are built from the row the preview shows, so the test does not
        // depend on particular sample data.
        for (const QVariant& v : model.sample())
            if (v.toMap()["column"] == "name")
                name = v.toMap()["text"].toString();
        ASSERT_FALSE(name.isEmpty()) << "the preview shows the row it tried";

        // In the order of the chips: upper case, default for NULL, cut to 60, status code. A name
        // "Ada" gives "ADA", "Ada", "Ada" and "0", the last because the name is not 'A'.
        const QString expected[] = {name.toUpper(), name, name.left(60), QStringLiteral("0")};
        for (int chip = 0; chip < 4; ++chip) {
            SCOPED_TRACE(chip);
            model.applySuggestion(chip);
            ASSERT_TRUE(settled(model));
            EXPECT_EQ(model.resultLine(), ExpressionEditorModel::Line::Result) << model.message().toStdString();
            EXPECT_EQ(model.valueText(), expected[chip]);
            EXPECT_TRUE(model.canSave());
        }

        model.edit("UPPER(nme)");
        // Checked before the event loop turns: the record at hand belongs to the last chip's
        // snippet, not to this text.
        EXPECT_FALSE(model.canSave());
        ASSERT_TRUE(waitUntil([&] { return model.resultLine() == ExpressionEditorModel::Line::Refused; }));
        EXPECT_EQ(model.borderTone(), ExpressionEditorModel::Tone::Danger);
        EXPECT_FALSE(model.canSave());
    }

    ExpressionEditorModel model;
    // Created before the engine stops, since creating it needs a live engine; only the model's own
    // call may fail.
    const std::string connection = sourceConnection(client, project, DatabaseEngine::mysql8);
    ASSERT_EQ(engine.stop(), 0);
    openOn(model, engine, connection, "mysql_8");
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(model.resultLine(), ExpressionEditorModel::Line::Failure);
    EXPECT_EQ(model.message(), "Pindrel's sync engine is not running.");
}
