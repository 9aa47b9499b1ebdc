// How column pairs are rebuilt from the schemas: after a target table change, on re-discovery and on reset.
#include "features/mapping/pairing/ColumnPairing.h"
#include "tests/features/mapping/support/MappingEngine.h"

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

std::vector<std::string> targets(const std::vector<ColumnPair>& columns)
{
    std::vector<std::string> out;
    for (const auto& c : columns)
        out.push_back(c.sourceColumn + "->" + c.targetColumn + (c.included ? "" : " (excluded)") + (c.key ? " key" : ""));
    return out;
}

ColumnPair edited(std::string source, std::string target)
{
    ColumnPair c = columnPair(std::move(source), std::move(target), true, true);
    c.expression = "UPPER(x)";
    c.cast = "text";
    c.targetType = "old";
    return c;
}

TEST(RepairColumns, KeepsTargetsOfTheNewTableTakesItsSpellingAndExcludesTheRest)
{
    std::vector<ColumnPair> columns{columnPair("id", "ID"),       // already on the new table (other case): kept as is
                                    columnPair("Email", ""),      // no target yet: found ignoring case
                                    edited("note", "comment"),    // points at a column the new table lacks
                                    columnPair("gone", "gone")};  // no same-named column either
    columns[0].targetType = "old";
    const DiscoveredTable target = table("people", {column("id", "bigint"), column("EMAIL", "citext"), column("Note", "text")});

    repairColumns(columns, target);

    EXPECT_THAT(targets(columns), ::testing::ElementsAre("id->ID", "Email->EMAIL", "note->Note key", "gone-> (excluded)"));
    EXPECT_EQ(columns[0].targetType, "old") << "a kept target is not refreshed";
    EXPECT_EQ(columns[1].targetType, "citext");
    // Re-pointed by name: the edits stay, and so does the inclusion.
    EXPECT_TRUE(columns[2].included);
    EXPECT_EQ(columns[2].expression, "UPPER(x)");
    EXPECT_EQ(columns[2].cast, "text");
    EXPECT_EQ(columns[3].targetType, "");
}

TEST(RediscoveredColumns, FoldsTheReadTableIntoTheCurrentPairs)
{
    const std::vector<ColumnPair> current{edited("ID", "id"), edited("note", "note"), columnPair("dropped", "dropped"),
                                          columnPair("spare", "", false)};
    const DiscoveredTable source = table("t", {column("id", "bigint", true),      // case changed on the source
                                               column("note", "text"),            // its target column was dropped
                                               column("spare", "int"),            // had no target
                                               column("created", "date", true),   // new, with a same-named target
                                               column("extra", "int")});          // new, nothing on the target
    const DiscoveredTable target = table("t", {column("Id", "bigint"), column("CREATED", "timestamp")});

    const auto columns = rediscoveredColumns(current, source, &target);

    EXPECT_THAT(targets(columns), ::testing::ElementsAre("ID->id key", "note-> (excluded) key", "spare-> (excluded)",
                                                         "created->CREATED key", "extra-> (excluded)"));
    EXPECT_EQ(columns[0].sourceColumn, "ID") << "a kept pair keeps its own spelling";
    EXPECT_EQ(columns[0].sourceType, "bigint");
    EXPECT_EQ(columns[0].targetType, "bigint");
    EXPECT_EQ(columns[0].expression, "UPPER(x)");
    EXPECT_EQ(columns[1].expression, "UPPER(x)") << "losing the target keeps the expression and cast";
    EXPECT_EQ(columns[1].cast, "text");
    EXPECT_EQ(columns[1].targetType, "");
    EXPECT_EQ(columns[3].targetType, "timestamp");
}

TEST(RediscoveredColumns, NamesThatFoldAlikeEachKeepTheirOwnPair)
{
    // Two source columns and two target columns differ only in case: each finds its exact spelling first.
    std::vector<ColumnPair> current{edited("Code", "Code"), columnPair("code", "code")};
    current[1].cast = "varchar(8)";
    const DiscoveredTable source = table("t", {column("Code", "int"), column("code", "int")});
    const DiscoveredTable target = table("t", {column("code", "int"), column("Code", "int")});

    const auto columns = rediscoveredColumns(current, source, &target);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].expression, "UPPER(x)");
    EXPECT_EQ(columns[1].cast, "varchar(8)");
    EXPECT_EQ(resetColumnPairs(source, &target)[1].targetColumn, "code");
}

TEST(ResetColumns, PairsFromScratchAndLeavesGeneratedTargetsExcluded)
{
    const DiscoveredTable source = table("t", {column("id", "int", true), column("total", "int"), column("note", "text")});
    const DiscoveredTable target = table("t", {column("ID", "int"), column("total", "int", false, true)});

    EXPECT_THAT(targets(resetColumnPairs(source, &target)),
                ::testing::ElementsAre("id->ID key", "total->total (excluded)", "note-> (excluded)"));
    // Re-discovery pairs a new generated column and includes it.
    EXPECT_THAT(targets(rediscoveredColumns({}, source, &target)),
                ::testing::ElementsAre("id->ID key", "total->total", "note-> (excluded)"));
    // An unpaired table: no targets, all excluded, no keys.
    EXPECT_THAT(targets(resetColumnPairs(source, nullptr)),
                ::testing::ElementsAre("id-> (excluded)", "total-> (excluded)", "note-> (excluded)"));
}

} // namespace
} // namespace pindrel::test
