// The editor's model against a scripted engine: what is evaluated when, and what Save hands over.
#include "ExpressionTesting.h"

#include "features/expressions/editor/ExpressionEditorModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Runs the editor's model against a scripted engine and a clock that moves only when a test says
// so. Typing starts a debounce that the test ends by hand, while opening, clearing and applying a
// suggestion evaluate at once. A test therefore acts, ends the debounce if there is one, waits for
// the answer, and then checks what the engine was sent and whether Save hands anything over. The
// column's properties and the client are in place before open() is called.
struct Editor : ::testing::Test {
    ExpressionEngine engine;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ExpressionEditorModel model;
    // Needs the finished model, so it must stay declared below it.
    QSignalSpy saved{&model, &ExpressionEditorModel::saved};

    void SetUp() override
    {
        // The answer depends on the request: "nme" is refused with a message, anything else is
        // valid and yields "ADA".
        engine.answer([](const ReceivedRequest& r) {
            if (asks(r, "nme"))
                return okReply(record(false, std::nullopt, "Unknown column nme"));
            return okReply(record(true, "ADA"));
        });
        model.setProperty("connectionId", "c-src");
        model.setProperty("database", "sales");
        model.setProperty("table", "customers");
        model.setProperty("column", "name");
        model.setProperty("sourceType", "varchar(255)");
        model.setProperty("sourceEngine", "postgres_16");
        model.setClient(engine.client(), clock);
    }

    // Waits for the evaluator's answer. Tests assert the result, because checks made after a
    // timeout would look at an earlier record.
    bool idle()
    {
        return waitUntil([&] { return !model.evaluator()->pending(); });
    }

    std::size_t sent() const { return engine.asked(); }

    // Clears the spy first, so each call judges one Save alone. The marker keeps a refused Save
    // apart from a saved empty expression, which is a valid outcome.
    QString savedText()
    {
        saved.clear();
        model.save();
        return saved.count() == 1 ? saved.at(0).at(0).toString() : QStringLiteral("<not saved>");
    }
};

} // namespace

TEST_F(Editor, OpeningEvaluatesTheCurrentTextAtOnceEvenWhenEmpty)
{
    model.open();
    EXPECT_FALSE(debounceLeft(*clock));
    ASSERT_TRUE(idle());
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(engine.lastExpression(), "");
    EXPECT_TRUE(model.canSave());
    EXPECT_EQ(savedText(), "");
}

TEST_F(Editor, OpeningOnAnExpressionStartsWithIt)
{
    model.setProperty("expression", "UPPER(name)");
    model.open();
    EXPECT_EQ(model.draft(), "UPPER(name)");
    // The text is loaded, but Save stays off until the engine has answered for it.
    EXPECT_FALSE(model.canSave()) << "not evaluated yet";
    ASSERT_TRUE(idle());
    EXPECT_EQ(engine.lastExpression(), "UPPER(name)");
    EXPECT_TRUE(model.canSave());
}

TEST_F(Editor, TypingWaitsOutTheDebounceAndSaveWaitsForTheNewDraftsAnswer)
{
    model.open();
    ASSERT_TRUE(idle());
    model.edit("UPPER(name)");
    EXPECT_EQ(debounceLeft(*clock), ExpressionEditorModel::kTypingDebounce);
    endDebounce(*clock);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(model.canSave());

    // A valid expression, then within the debounce an invalid one: the shown record is the old draft's.
    model.edit("nme");
    // The two requests are the empty text from opening and UPPER(name). "nme" still waits out its
    // debounce, so the valid record on show must not enable Save for it.
    EXPECT_EQ(sent(), 2u);
    EXPECT_FALSE(model.canSave());
    EXPECT_EQ(savedText(), "<not saved>");
    endDebounce(*clock);
    ASSERT_TRUE(idle());
    EXPECT_EQ(engine.lastExpression(), "nme");
    EXPECT_EQ(model.resultLine(), ExpressionEditorModel::Line::Refused);
    EXPECT_EQ(model.message(), "Unknown column nme");
    EXPECT_EQ(model.borderTone(), ExpressionEditorModel::Tone::Danger);
    EXPECT_FALSE(model.canSave());
}

TEST_F(Editor, SurroundingSpacesAreSentButNotSaved)
{
    model.open();
    ASSERT_TRUE(idle());
    model.edit("  UPPER(name)\n");
    endDebounce(*clock);
    ASSERT_TRUE(idle());
    // The engine gets the draft as typed, line break included. The trimming happens only on the
    // way out through Save.
    EXPECT_EQ(engine.lastExpression(), "  UPPER(name)\n");
    EXPECT_EQ(savedText(), "UPPER(name)");
}

TEST_F(Editor, AChipReplacesTheDraftAndEvaluatesItOnceAtOnce)
{
    model.open();
    ASSERT_TRUE(idle());
    // Starts a debounce that the suggestion has to cancel. The count of two below is the opening
    // and the suggestion, so this text never reached the engine.
    model.edit("something typed");
    model.applySuggestion(2);
    // The double quotes follow from the Postgres source engine set up above.
    EXPECT_EQ(model.draft(), "LEFT(\"name\", 60)");
    EXPECT_FALSE(debounceLeft(*clock)) << "no debounced evaluation follows the immediate one";
    ASSERT_TRUE(idle());
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(engine.lastExpression(), R"(LEFT("name", 60))");
    EXPECT_TRUE(model.canSave());
    EXPECT_EQ(savedText(), "LEFT(\"name\", 60)");
}

TEST_F(Editor, ClearEmptiesTheDraftEvaluatesAtOnceAndSavesNothing)
{
    model.setProperty("expression", "UPPER(name)");
    model.open();
    ASSERT_TRUE(idle());
    model.clear();
    EXPECT_EQ(model.draft(), "");
    EXPECT_FALSE(debounceLeft(*clock));
    EXPECT_EQ(saved.count(), 0);
    ASSERT_TRUE(idle());
    // One request for UPPER(name) on opening and one for the cleared text.
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(engine.lastExpression(), "");
}

TEST_F(Editor, CancelAsksToClose)
{
    QSignalSpy cancelled(&model, &ExpressionEditorModel::cancelled);
    model.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(Editor, NullResultAndSampleRow)
{
    // Three kinds of sample value: "7" is plain, email has no value and must read NULL, and note
    // is an empty string that must read ''. The last two have to stay distinguishable.
    engine.answer(200, record(true, std::nullopt, std::nullopt, true,
                                 R"([{"column":"id","value":"7"},{"column":"email"},{"column":"note","value":""}])"));
    model.open();
    ASSERT_TRUE(idle());
    EXPECT_EQ(model.resultLine(), ExpressionEditorModel::Line::Result);
    EXPECT_EQ(model.valueText(), "NULL");
    EXPECT_EQ(model.valueStyle(), ExpressionEditorModel::Shown::Null);
    EXPECT_TRUE(model.showsNullPill());
    // The sample row is filled even while its section is closed.
    EXPECT_FALSE(model.showSample());
    const QVariantList sample = model.sample();
    ASSERT_EQ(sample.size(), 3);
    EXPECT_EQ(sample[0].toMap()["column"], "id");
    EXPECT_EQ(sample[1].toMap()["text"], "NULL");
    EXPECT_EQ(sample[1].toMap()["style"].toInt(), static_cast<int>(ExpressionEditorModel::Shown::Null));
    EXPECT_EQ(sample[2].toMap()["text"], "''");
}

TEST_F(Editor, AStoppedEngineShowsItsFailureAndOnlyABlankDraftMaySave)
{
    ExpressionEditorModel down;
    down.setProperty("expression", "UPPER(name)");
    // No socket exists at this path, so the call itself fails instead of bringing back a refused
    // expression.
    down.setClient(DaemonClient(std::string("/nonexistent/pindreld.sock")), std::make_shared<FakeClock>());
    down.open();
    ASSERT_TRUE(waitUntil([&] { return !down.evaluator()->pending(); }));
    EXPECT_EQ(down.resultLine(), ExpressionEditorModel::Line::Failure);
    EXPECT_EQ(down.message(), "Pindrel's sync engine is not running.");
    EXPECT_EQ(down.borderTone(), ExpressionEditorModel::Tone::Danger);
    EXPECT_FALSE(down.canSave());
    down.clear();
    // Checked without waiting for an answer: a blank draft may be saved even though the engine
    // cannot be reached.
    EXPECT_TRUE(down.canSave());
}
