// Names and values as reconciliation scripts write them: nothing in a name or a value can end the
// quoting and become SQL of its own.

#include "engine/sql/SqlQuoting.h"

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

TEST(ReconciliationScript, IdentifiersAreQuotedForTheTargetsDialect)
{
    EXPECT_EQ(quoteIdentifier("orders", false), "`orders`");
    EXPECT_EQ(quoteIdentifier("orders", true), "\"orders\"");
    EXPECT_EQ(quoteIdentifier("a`b", false), "`a``b`");
    EXPECT_EQ(quoteIdentifier("a\"b", true), "\"a\"\"b\"");
    EXPECT_EQ(quoteIdentifier("a\"b", false), "`a\"b`");
}

TEST(ReconciliationScript, ValuesAreStringLiteralsOrNull)
{
    struct Case {
        std::optional<std::string> value;
        std::string mysql;
        std::string postgres;
    };
    const std::vector<Case> cases{
        {std::nullopt, "NULL", "NULL"},
        {"", "''", "''"},
        {"NULL", "'NULL'", "'NULL'"},
        {"O'Brien", "'O''Brien'", "'O''Brien'"},
        {"x\\'; DROP TABLE t; --", "'x\\\\''; DROP TABLE t; --'", "'x\\''; DROP TABLE t; --'"},
        {"two\nlines", "'two\nlines'", "'two\nlines'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sqlLiteral(c.value, false), c.mysql) << c.value.value_or("<absent>");
        EXPECT_EQ(sqlLiteral(c.value, true), c.postgres) << c.value.value_or("<absent>");
    }
}

} // namespace
} // namespace pindrel::engine
