// The contract of a model that chooses the two ends, through the self-contained adopter.
#include "Connections.h"
#include "RecordingChooser.h"

#include "features/endpoints/choosing/EndpointSelection.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Exercises the real selection model without a picker: which ids and names it accepts, when it
// signals a change and what a swap carries along. Each test starts with three listed connections
// and their database names. An end has to be chosen before its database, because a name is
// accepted only while that end shows it. Signal spies count the changes, so a refused call must
// leave both the state and the count alone. The rule for nothing chosen is tried on the recording
// chooser instead, whose ids can be set to anything.
struct Selection : ::testing::Test {
    EndpointSelection model;
    void SetUp() override
    {
        model.setConnections(threeConnections());
        model.setDatabases("c-orders", {"orders", "billing"});
        model.setDatabases("c-warehouse", {"analytics", "staging"});
        model.setDatabases("c-replica", {"orders"});
    }
};

} // namespace

// The recording chooser does not override nothingChosen(), so the inherited rule runs on ids
// written straight into its fields. Nothing is trimmed or looked up: " " has length one and
// therefore counts as chosen.
TEST(NothingChosen, IsALengthTestOnTheSourceThenTheTarget)
{
    struct Case { const char* source; const char* target; bool expected; };
    const Case cases[] = {
        {"", "", true},
        {"a", "", false},
        {"", "b", false},
        {"a", "b", false},
        {" ", "", false},     // an id of spaces counts as chosen
        {"", "unknown", false}, // an id no connection has is still chosen
    };
    for (const Case& c : cases) {
        RecordingChooser chooser;
        chooser.sourceID = c.source;
        chooser.targetID = c.target;
        EXPECT_EQ(chooser.nothingChosen(), c.expected) << '"' << c.source << "\" \"" << c.target << '"';
    }
}

TEST_F(Selection, ConnectionAnswersOnlyListedIds)
{
    // Has to stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(model.connection("c-warehouse"));
    EXPECT_EQ(model.connection("c-warehouse")->name, "analytics-warehouse");
    EXPECT_FALSE(model.connection("c-nothing"));
    EXPECT_FALSE(model.connection(""));
    EXPECT_FALSE(model.connection("c-orders ")); // exact, untrimmed
}

TEST_F(Selection, ChoosingAnEndShowsItsDatabasesAndForgetsTheOldDatabase)
{
    QSignalSpy changes(&model, &EndpointChoosing::endpointsChanged);
    EXPECT_TRUE(model.chosenSourceID().isEmpty());
    EXPECT_TRUE(model.sourceDatabases().isEmpty());

    model.chooseSource("c-orders");
    EXPECT_EQ(model.chosenSourceID(), "c-orders");
    EXPECT_EQ(model.sourceDatabases(), QStringList({"orders", "billing"}));
    model.chooseSourceDatabase("billing");
    EXPECT_EQ(model.chosenSourceDatabase(), "billing");

    model.chooseSource("c-orders"); // the same again keeps the database
    EXPECT_EQ(model.chosenSourceDatabase(), "billing");
    // "billing" was picked from the list of c-orders and means nothing on c-replica, so changing
    // the connection empties the database.
    model.chooseSource("c-replica");
    EXPECT_EQ(model.chosenSourceDatabase(), "");
    EXPECT_EQ(model.sourceDatabases(), QStringList({"orders"}));
    // Three changes: c-orders, "billing" and c-replica. Choosing c-orders a second time changed
    // nothing and sent no signal.
    EXPECT_EQ(changes.count(), 3);

    model.chooseTarget("c-replica"); // the same connection on both ends is allowed
    EXPECT_EQ(model.chosenTargetID(), "c-replica");
}

TEST_F(Selection, RefusesIdsThatAreNotListedNamesThatAreNotShownAndChangesWhileLocked)
{
    model.chooseSource("c-orders");
    // Created after the first choice, so that only the refused calls below are counted.
    QSignalSpy changes(&model, &EndpointChoosing::endpointsChanged);
    model.chooseSource("c-nothing");
    // An empty id is refused like an unlisted one, so it is no way to clear an end.
    model.chooseTarget("");
    model.chooseTarget("c-orders\n");
    model.chooseSourceDatabase("analytics"); // shown on another connection only
    EXPECT_EQ(model.chosenSourceID(), "c-orders");
    EXPECT_EQ(model.chosenTargetID(), "");
    EXPECT_EQ(model.chosenSourceDatabase(), "");
    EXPECT_EQ(changes.count(), 0);

    model.chooseTarget("c-warehouse");
    model.setEndpointsLocked(true);
    // Restarts the count after the target choice and the lock, leaving just the three calls that
    // the lock must refuse.
    changes.clear();
    model.chooseSource("c-replica");
    model.chooseTarget("c-orders");
    model.swapEnds();
    EXPECT_EQ(changes.count(), 0);
    // Databases stay choosable on locked ends.
    model.chooseTargetDatabase("staging");
    EXPECT_EQ(model.chosenTargetDatabase(), "staging");
}

TEST_F(Selection, NewTargetDatabaseKeepsTheTypedTextAndChoosesItsTrimmedForm)
{
    model.chooseTarget("c-warehouse");
    model.nameNewTargetDatabase("  reports ");
    EXPECT_EQ(model.newTargetDatabase(), ""); // not offered: ignored

    model.setMayCreateTargetDatabase(true);
    // Plays the field's edits one by one. If the stored text were trimmed on each edit, a space
    // typed between two words would vanish before the next letter arrived. So " re " is kept as
    // typed and only the chosen name becomes "re".
    for (const QString typed : {" ", " r", " re", " re "}) // one call per edit, spaces included
        model.nameNewTargetDatabase(typed);
    EXPECT_EQ(model.newTargetDatabase(), " re ");
    EXPECT_EQ(model.chosenTargetDatabase(), "re");

    model.chooseTargetDatabase("analytics"); // picking a listed one drops the typed name
    EXPECT_EQ(model.newTargetDatabase(), "");
    EXPECT_EQ(model.chosenTargetDatabase(), "analytics");
}

TEST_F(Selection, SwapExchangesTheEndsWithTheirDatabases)
{
    model.swapEnds(); // nothing chosen: nothing to do
    EXPECT_TRUE(model.nothingChosen());

    model.chooseSource("c-orders");
    model.chooseSourceDatabase("billing");
    // Swaps with one end empty: c-orders and "billing" move to the target, and the source is left
    // without a connection.
    model.swapEnds();
    EXPECT_EQ(model.chosenSourceID(), "");
    EXPECT_EQ(model.chosenTargetID(), "c-orders");
    EXPECT_EQ(model.chosenTargetDatabase(), "billing");
    EXPECT_EQ(model.targetDatabases(), QStringList({"orders", "billing"}));

    model.chooseSource("c-warehouse");
    model.chooseSourceDatabase("staging");
    // Now both ends are filled, and each database must travel with its own connection: c-warehouse
    // takes "staging" to the target while c-orders brings "billing" back.
    model.swapEnds();
    EXPECT_EQ(model.chosenSourceID(), "c-orders");
    EXPECT_EQ(model.chosenSourceDatabase(), "billing");
    EXPECT_EQ(model.chosenTargetID(), "c-warehouse");
    EXPECT_EQ(model.chosenTargetDatabase(), "staging");
}

TEST_F(Selection, ATypedNewDatabaseIsNotSwappedIntoTheSource)
{
    model.setMayCreateTargetDatabase(true);
    model.chooseSource("c-orders");
    model.chooseSourceDatabase("orders");
    model.chooseTarget("c-warehouse");
    // "reports" is not among the names of c-warehouse; it is the target's database only because it
    // was typed.
    model.nameNewTargetDatabase("reports");
    model.swapEnds();
    // A database that does not exist yet cannot be read from.
    EXPECT_EQ(model.chosenSourceID(), "c-warehouse");
    EXPECT_EQ(model.chosenSourceDatabase(), "");
    // The source's "orders" exists, so it does move across. The typed text is emptied along with
    // the swap and cannot stand beside it.
    EXPECT_EQ(model.chosenTargetDatabase(), "orders");
    EXPECT_EQ(model.newTargetDatabase(), "");
}
