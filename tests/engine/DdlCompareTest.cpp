// The comparison and the planner on small fixtures: which lines are marked, what counts as cosmetic,
// and that names and labels from a server cannot break out of their quotes or comments.

#include "engine/catalogue/Dialect.h"
#include "engine/catalogue/SchemaCompare.h"
#include "engine/catalogue/SchemaPlanner.h"

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

// Each column is translated for the given engine first, so the table reads as that engine would
// report it. The primary key is collected from the translated columns, in column order. The
// estimate of 10 comes back as rowsAffected in the planner test below.
DiscoveredTable table(const std::string& name, std::vector<DiscoveredColumn> columns, bool postgres)
{
    DiscoveredTable t;
    t.name = name;
    for (auto& c : columns) {
        c = translatedColumn(c, postgres);
        if (c.primaryKey)
            t.primaryKey.push_back(c.name);
        t.columns.push_back(c);
    }
    t.rowEstimate = 10;
    return t;
}

// The one type text fills both type fields.
DiscoveredColumn col(const std::string& name, const std::string& type, bool nullable = false, bool key = false)
{
    return DiscoveredColumn{name, 0, type, type, nullable, key, false};
}

// The order matters to callers: index 2 is email, the only nullable column, which the first test
// changes by position.
std::vector<DiscoveredColumn> customers()
{
    return {col("id", "int", false, true), col("name", "varchar(255)"), col("email", "varchar(255)", true)};
}

// The same columns are written for MySQL and for PostgreSQL. Customers differs only in spelling,
// while orders also differs in whether email may be null.
TEST(DdlCompare, SpellingAloneIsCosmeticAndOnlyTheChangedColumnDiffers)
{
    auto changed = customers();
    changed[2].nullable = false;
    const SchemaSide mysql{{table("customers", customers(), false), table("orders", customers(), false)}, false, "a"};
    const SchemaSide pg{{table("customers", customers(), true), table("orders", changed, true)}, true, "b"};

    const DDLEnvelope r = compareSchemas(mysql, pg);
    ASSERT_EQ(r.tables.size(), 2u);
    EXPECT_EQ(r.tables[0].status, DDLStatus::identical);
    EXPECT_TRUE(r.tables[0].cosmeticOnly);
    for (const auto& l : r.tables[0].sourceLines)
        EXPECT_FALSE(l.differs) << l.text;

    EXPECT_EQ(r.tables[1].status, DDLStatus::different);
    // Source lines are gathered before target lines, so the expected list holds the MySQL line
    // first and the PostgreSQL line second. One changed column must mark exactly one line on each
    // side.
    std::vector<std::string> differing;
    for (const auto& l : r.tables[1].sourceLines)
        if (l.differs)
            differing.push_back(l.text);
    for (const auto& l : r.tables[1].targetLines)
        if (l.differs)
            differing.push_back(l.text);
    EXPECT_EQ(differing, (std::vector<std::string>{"  `email` varchar(255),", "  \"email\" character varying(255) NOT NULL,"}));
    // Customers counts as identical and as cosmetic, so the three counts add up to 3 although
    // there are only two tables.
    EXPECT_EQ(r.summary.identical, 1);
    EXPECT_EQ(r.summary.cosmetic, 1);
    EXPECT_EQ(r.summary.different, 1);
}

// The target's label carries a line break followed by a statement. If it were copied as it is, the
// second line would stand outside the comment as SQL.
TEST(DdlCompare, MissingTableIsACommentThatALabelCannotEnd)
{
    const SchemaSide source{{table("customers", customers(), false)}, false, "sales on Primary"};
    const SchemaSide target{{}, false, "sales on Replica\nDROP TABLE customers;"};
    const DDLEnvelope r = compareSchemas(source, target);
    ASSERT_EQ(r.tables.size(), 1u);
    EXPECT_EQ(r.tables[0].status, DDLStatus::sourceOnly);
    EXPECT_EQ(r.summary.sourceOnly, 1);
    ASSERT_EQ(r.tables[0].targetLines.size(), 2u);
    for (const auto& l : r.tables[0].targetLines) {
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // line begins with the comment marker.
        EXPECT_EQ(l.text.rfind("-- ", 0), 0u) << l.text;
        EXPECT_TRUE(l.differs);
    }
}

TEST(SchemaPlanner, NamesAreQuotedForTheDestinationsEngine)
{
    // The name holds both engines' quote characters. Each engine must double its own and leave the
    // other alone: the backtick for MySQL, the double quote for PostgreSQL.
    const SchemaSide model{{table("we`ird\"name", customers(), false)}, false, "model"};
    struct Case {
        bool postgres;
        std::string quoted;
    };
    for (const Case& c : {Case{false, "`we``ird\"name`"}, Case{true, "\"we`ird\"\"name\""}}) {
        const SchemaPlan plan = planSchemaChanges(model, SchemaSide{{}, c.postgres, "destination"}, true);
        ASSERT_EQ(plan.changes.size(), 1u);
        EXPECT_EQ(plan.changes[0].change.kind, "create_table");
        EXPECT_EQ(plan.changes[0].change.sql.rfind("CREATE TABLE " + c.quoted + " (", 0), 0u)
            << plan.changes[0].change.sql;
    }
}

// The destination has one column and one table more than the model, so every difference is a
// possible drop.
TEST(SchemaPlanner, DropsOnlyWhenAskedAndAStaleChangeIsRefused)
{
    auto wider = customers();
    wider.push_back(col("notes", "varchar(255)", true));
    const SchemaSide model{{table("customers", customers(), false)}, false, "model"};
    const SchemaSide destination{{table("customers", wider, false), table("old", customers(), false)}, false, "dest"};

    // With drops not asked for, the plan stays empty and the surplus is told in a note instead.
    const SchemaPlan kept = planSchemaChanges(model, destination, false);
    EXPECT_TRUE(kept.changes.empty());
    ASSERT_FALSE(kept.notes.empty());
    EXPECT_NE(kept.notes[0].find("1 table and 1 column exist only in dest"), std::string::npos) << kept.notes[0];

    const SchemaPlan dropped = planSchemaChanges(model, destination, true);
    ASSERT_EQ(dropped.changes.size(), 2u);
    for (const auto& p : dropped.changes) {
        EXPECT_TRUE(p.change.isDestructive());
        EXPECT_EQ(p.change.rowsAffected, 10);
        EXPECT_TRUE(p.change.risk);
    }

    // The change is applied to a copy, as applying it alters the list. A result that tests false
    // means it was applied, one that tests true means it was refused. The first change is the
    // column drop: customers goes from four columns to three, and the refused second try leaves it
    // at three.
    std::vector<DiscoveredTable> tables = destination.tables;
    EXPECT_FALSE(applyPlannedChange(dropped.changes[0], tables));
    EXPECT_TRUE(applyPlannedChange(dropped.changes[0], tables)); // the column is gone already
    EXPECT_EQ(tables[0].columns.size(), 3u);
}

} // namespace
} // namespace pindrel::engine
