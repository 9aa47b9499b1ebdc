// The picker's rules between its view and the model: clicks, drops, badges, the slots and the swap.
#include "Connections.h"
#include "RecordingChooser.h"

#include "features/endpoints/text/ChipText.h"
#include "features/endpoints/picker/EndpointPickerState.h"

#include <QAbstractItemModelTester>
#include <QLocale>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Puts the real picker state on top of a chooser that logs calls and applies them without rules,
// so a logged call, or a missing one, is the picker's own decision. A test writes the chooser's
// fields, calls changed() so that the picker reads them again, then acts on the picker and
// compares the log and the shown state. Each test starts with three connections and an empty log.
// A model tester watches the chip list meanwhile and aborts the run on inconsistent row signals.
// The text helpers are checked directly, without a picker.
struct Picker : ::testing::Test {
    RecordingChooser chooser;
    EndpointPickerState picker;
    // Declared after the picker so that it is destroyed first: it watches the chip list that the
    // picker hands out.
    std::unique_ptr<QAbstractItemModelTester> tester;

    void SetUp() override
    {
        // Filled before the model is attached, so no changed() is needed for the first three
        // chips.
        chooser.list = threeConnections();
        picker.setModel(&chooser);
        tester = std::make_unique<QAbstractItemModelTester>(picker.chips(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Tests compare the whole log with an expected list, so it has to start empty.
        chooser.calls.clear();
    }

    // One entry per chip in list order (orders, warehouse, replica). A chip without a badge gives
    // "", so the position tells which chip wears what.
    QStringList badges()
    {
        QStringList out;
        for (int row = 0; row < picker.chips()->rowCount(); ++row)
            out << picker.chips()->index(row).data(ConnectionChipList::BadgeRole).toString();
        return out;
    }
};

} // namespace

// The chooser applies each call and signals back, so the second click already finds the source
// filled. The third click replaces the target: the badge leaves c-warehouse for c-replica.
TEST_F(Picker, FirstClickFillsTheSourceEveryLaterClickTheTarget)
{
    picker.click("c-orders");
    picker.click("c-warehouse");
    picker.click("c-replica");
    EXPECT_EQ(chooser.calls,
              QStringList({"chooseSource:c-orders", "chooseTarget:c-warehouse", "chooseTarget:c-replica"}));
    EXPECT_EQ(badges(), QStringList({"SOURCE", "", "TARGET"}));

    // The source's own chip goes to the target, and keeps its source badge.
    picker.click("c-orders");
    EXPECT_EQ(chooser.calls.last(), "chooseTarget:c-orders");
    // c-orders is now both ends and shows only SOURCE, while c-replica loses its badge because it
    // is no longer the target.
    EXPECT_EQ(badges(), QStringList({"SOURCE", "", ""}));
}

// Only the first text decides: {"c-replica", "c-orders"} chooses c-replica, but {"nope",
// "c-orders"} is refused although its second text is listed. The match is exact, so a leading
// space is enough to refuse a drop.
TEST_F(Picker, DropsUseOnlyTheFirstTextAndOnlyWhenItIsAListedId)
{
    struct Case { const char* name; bool locked; QStringList texts; bool accepted; QStringList calls; };
    const Case cases[] = {
        {"listed id", false, {"c-warehouse"}, true, {"chooseTarget:c-warehouse"}},
        {"two texts", false, {"c-replica", "c-orders"}, true, {"chooseTarget:c-replica"}},
        {"nothing dropped", false, {}, false, {}},
        {"not an id", false, {"DROP TABLE orders"}, false, {}},
        {"id with a space", false, {" c-orders"}, false, {}},
        {"second text listed", false, {"nope", "c-orders"}, false, {}},
        {"locked", true, {"c-orders"}, false, {}},
    };
    for (const Case& c : cases) {
        // Only the log is reset between rows. The target chosen by an accepted row stays in the
        // chooser for the following ones.
        chooser.calls.clear();
        chooser.locked = c.locked;
        chooser.changed();
        EXPECT_EQ(picker.target()->drop(c.texts), c.accepted) << c.name;
        EXPECT_EQ(chooser.calls, c.calls) << c.name;
    }
    // The last row leaves the ends locked, which would refuse the source drop below.
    chooser.locked = false;
    chooser.changed();
    chooser.calls.clear();
    EXPECT_TRUE(picker.source()->drop({"c-orders"}));
    EXPECT_EQ(chooser.calls, QStringList({"chooseSource:c-orders"}));
}

TEST_F(Picker, FreshPickerShowsEmptySlotsNoBadgesAndNoSwap)
{
    EXPECT_FALSE(picker.source()->filled());
    EXPECT_FALSE(picker.target()->filled());
    EXPECT_EQ(badges(), QStringList({"", "", ""}));
    EXPECT_FALSE(picker.swapEnabled());
    EXPECT_TRUE(picker.poolVisible());
    EXPECT_TRUE(picker.source()->acceptsDrops());
    // With both ends empty the swap must stop in the picker: the chooser would log whatever
    // reaches it.
    picker.swap();
    EXPECT_TRUE(chooser.calls.isEmpty());

    chooser.targetID = "c-replica";
    chooser.changed();
    EXPECT_TRUE(picker.swapEnabled()); // one end is enough
    picker.swap();
    EXPECT_EQ(chooser.calls, QStringList({"swapEnds"}));
}

// The two answers rest on different tests. The slot needs a listed connection to draw, while the
// swap needs only an id that is not empty, and "c-gone" is one.
TEST_F(Picker, AChosenIdTheModelDoesNotKnowDrawsAnEmptySlotButEnablesSwap)
{
    chooser.sourceID = "c-gone";
    chooser.changed();
    EXPECT_FALSE(picker.source()->filled());
    EXPECT_TRUE(picker.source()->address().isEmpty());
    EXPECT_TRUE(picker.swapEnabled());
}

TEST_F(Picker, AFilledSlotShowsItsConnectionAndDatabases)
{
    // The same id on both ends also settles which badge wins. Database names are given to the
    // source only.
    chooser.sourceID = "c-warehouse";
    chooser.targetID = "c-warehouse";
    chooser.sourceNames = {"analytics", "staging"};
    chooser.sourceDatabase = "staging";
    chooser.changed();
    const EndpointSlot& source = *picker.source();
    EXPECT_TRUE(source.filled());
    EXPECT_EQ(source.address(), "sync@wh.internal:5432");
    EXPECT_EQ(source.caption(), QStringLiteral("PostgreSQL 16 \u00b7 analytics-warehouse"));
    EXPECT_EQ(source.engineSymbol(), "cylinder.split.1x2.fill");
    EXPECT_EQ(source.databases(), QStringList({"analytics", "staging"}));
    EXPECT_EQ(source.currentDatabase(), "staging");
    EXPECT_EQ(badges(), QStringList({"", "SOURCE", ""})); // chosen for both ends: "SOURCE"

    picker.source()->chooseDatabase("analytics");
    // The target was given no database names, yet "staging" is passed on: the slot leaves it to
    // the model to judge the name.
    picker.target()->chooseDatabase("staging");
    EXPECT_EQ(chooser.calls, QStringList({"chooseSourceDatabase:analytics", "chooseTargetDatabase:staging"}));
}

TEST_F(Picker, NineDatabaseNamesGetAFilter)
{
    QStringList names;
    // Makes db1 to db8, the longest list that still goes without a filter; db9 below tips it over.
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("db%1").arg(i);
    chooser.targetID = "c-orders";
    chooser.targetNames = names;
    chooser.changed();
    EXPECT_FALSE(picker.target()->searchable());
    chooser.targetNames << "db9";
    chooser.changed();
    EXPECT_TRUE(picker.target()->searchable());
}

TEST_F(Picker, NewDatabaseFieldOnlyUnderTheTargetAndOnlyWhenOffered)
{
    chooser.sourceID = "c-orders";
    chooser.targetID = "c-warehouse";
    chooser.changed();
    EXPECT_FALSE(picker.target()->showsNewDatabaseField());
    // The chooser would log this name even with mayCreate off, so the empty log shows that the
    // slot itself dropped it.
    picker.target()->nameNewDatabase("never");
    EXPECT_TRUE(chooser.calls.isEmpty());

    chooser.mayCreate = true;
    chooser.changed();
    EXPECT_FALSE(picker.source()->showsNewDatabaseField());
    EXPECT_TRUE(picker.target()->showsNewDatabaseField());
    // The spaces must survive the round trip, since the field shows the model's text again.
    // Trimming is left to the model.
    picker.target()->nameNewDatabase(" reports ");
    EXPECT_EQ(chooser.calls, QStringList({"nameNewTargetDatabase: reports "}));
    EXPECT_EQ(picker.target()->newDatabase(), " reports ");
}

TEST_F(Picker, LockedEndsHideThePoolRefuseDropsAndDisableSwap)
{
    // Both ends are chosen, so the lock is the only thing that can disable the swap here.
    chooser.sourceID = "c-orders";
    chooser.targetID = "c-warehouse";
    chooser.locked = true;
    chooser.changed();
    EXPECT_FALSE(picker.poolVisible());
    EXPECT_FALSE(picker.swapEnabled());
    EXPECT_FALSE(picker.source()->acceptsDrops());
    picker.swap();
    picker.click("c-replica");
    EXPECT_TRUE(chooser.calls.isEmpty());
    // The database fields stay usable.
    picker.target()->chooseDatabase("analytics");
    EXPECT_EQ(chooser.calls, QStringList({"chooseTargetDatabase:analytics"}));
}

TEST_F(Picker, ANewConnectionListRebuildsTheChips)
{
    // The chip list must follow the shorter list with proper row signals, which the tester checks
    // as the rows go from three to two and then to none.
    chooser.list.pop_back();
    chooser.changed();
    EXPECT_EQ(picker.chips()->rowCount(), 2);
    chooser.list.clear();
    chooser.changed();
    EXPECT_FALSE(picker.hasConnections());
}

TEST(ChipText, AddressCaptionAndEngineSymbol)
{
    // A port printed through the default locale would read 54.320 here instead of 54320.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // a locale that groups digits
    const DaemonConnection pg = savedConnection("id", "warehouse", "postgres_16", "PostgreSQL 16", "wh", 54320, "dba");
    EXPECT_EQ(endpointtext::chipAddress(pg), "dba@wh:54320");
    EXPECT_EQ(endpointtext::chipCaption(pg), QStringLiteral("PostgreSQL 16 \u00b7 warehouse"));
    EXPECT_EQ(endpointtext::chipAccessibleName(pg, "TARGET"), QStringLiteral("dba@wh:54320, PostgreSQL 16 \u00b7 warehouse, TARGET"));
    // The default locale belongs to the whole process, so German must not stay on for later tests.
    QLocale::setDefault(QLocale::c());
    // Without a user the address drops the "@" as well and starts at the host.
    const DaemonConnection anonymous = savedConnection("id", "db", "mysql_8", "MySQL 8", "db.internal", 3306, "");
    EXPECT_EQ(endpointtext::chipAddress(anonymous), "db.internal:3306");

    // The version plays no part: postgres_14 and postgres_17 share a symbol. An empty, an unlisted
    // and an upper-case engine id all expect the symbol that MySQL has.
    const std::pair<const char*, const char*> symbols[] = {
        {"mysql_5_7", "cylinder.split.1x2"},      {"mysql_8", "cylinder.split.1x2"},
        {"mariadb_11", "cylinder.split.1x2.fill"}, {"percona_5_7", "cylinder"},
        {"percona_8", "cylinder"},                 {"postgres_14", "cylinder.split.1x2.fill"},
        {"postgres_17", "cylinder.split.1x2.fill"}, {"oracle_23", "cylinder.split.1x2"},
        {"", "cylinder.split.1x2"},                {"MYSQL_8", "cylinder.split.1x2"},
    };
    for (const auto& [engine, symbol] : symbols)
        EXPECT_EQ(endpointtext::engineSymbol(engine), symbol) << engine;
}
