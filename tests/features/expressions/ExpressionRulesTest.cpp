// The editor's rules as tables: quoting of the chips' column, the border, the result line, NULL and
// empty values, and when Save is allowed.
#include "features/expressions/editor/ExpressionRules.h"
#include "features/expressions/text/ExpressionText.h"

#include <gtest/gtest.h>

using namespace pindrel;

// The dialect's own quote character is doubled inside the name, while the other dialect's stays as
// it is: we`ird becomes `we``ird` for MySQL, but a`b becomes "a`b" for PostgreSQL.
TEST(ExpressionRules, ChipsQuoteTheColumnForTheSourceDialect)
{
    struct Case {
        const char* engine;
        const char* column;
        const char* quoted;
    };
    const Case cases[] = {
        {"mysql_8", "status", "`status`"},
        {"mysql_5_7", "we`ird", "`we``ird`"},
        {"mariadb_11", "order", "`order`"},
        {"percona_8", "a\"b", "`a\"b`"},
        {"postgres_16", "Status", "\"Status\""},
        {"postgres_14", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"postgres_17", "a`b", "\"a`b\""},
        // Not a known engine: standard SQL's quotes.
        {"", "x\"y", "\"x\"\"y\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " " + c.column);
        EXPECT_EQ(quoteColumn(c.column, familyOf(c.engine)), c.quoted);
    }
}

// The order is part of the contract: the end-to-end test applies the chips by index and lists its
// expected values in the same order. The column with a backtick shows that each snippet uses the
// quoted name.
TEST(ExpressionRules, TheFourSuggestionsInOrder)
{
    const auto chips = suggestions("we`ird", familyOf("mysql_8"));
    ASSERT_EQ(chips.size(), 4u);
    EXPECT_EQ(chips[0].label, "Uppercase");
    EXPECT_EQ(chips[0].snippet, "UPPER(`we``ird`)");
    EXPECT_EQ(chips[1].label, "Default empty");
    EXPECT_EQ(chips[1].snippet, "COALESCE(`we``ird`, '')");
    EXPECT_EQ(chips[2].label, "Truncate");
    EXPECT_EQ(chips[2].snippet, "LEFT(`we``ird`, 60)");
    EXPECT_EQ(chips[3].label, "Status code");
    EXPECT_EQ(chips[3].snippet, "CASE WHEN `we``ird` = 'A' THEN 1 ELSE 0 END");
}

TEST(ExpressionRules, Subtitle)
{
    EXPECT_EQ(expressiontext::expressionSubtitle("orders", "status", "varchar(20)", "text"), "orders.status — varchar(20) into text");
    // With no target type known, the words "the target" take its place, so the line does not end
    // in "into".
    EXPECT_EQ(expressiontext::expressionSubtitle("orders", "status", "varchar(20)", ""), "orders.status — varchar(20) into the target");
}

namespace {

// An ok record without a value can mean two things, and rowFound tells them apart: with a row the
// value was NULL, without one there was nothing to evaluate.
ExpressionResult make(bool ok, std::optional<std::string> value, std::optional<std::string> error, bool rowFound)
{
    ExpressionResult r;
    r.ok = ok;
    r.result = std::move(value);
    r.error = std::move(error);
    r.rowFound = rowFound;
    return r;
}

} // namespace

// The cases fix an order of precedence. A failed call gives danger even beside a good record or an
// empty draft; next a refusal gives danger, even for an empty draft; then a blank draft is
// neutral; what remains is ok.
TEST(ExpressionRules, BorderTone)
{
    const std::optional<ExpressionResult> none;
    const std::optional<ExpressionResult> good = make(true, "1", {}, true);
    const std::optional<ExpressionResult> refused = make(false, {}, "syntax error", true);
    struct Case {
        const char* draft;
        // Refers to one of the three records above instead of copying it, so those must outlive
        // the table.
        const std::optional<ExpressionResult>& result;
        bool failed;
        BorderTone tone;
    };
    const Case cases[] = {
        {"UPPER(a)", good, true, BorderTone::danger},
        {"", none, true, BorderTone::danger},
        {"nme", refused, false, BorderTone::danger},
        {"", refused, false, BorderTone::danger},
        {" \t ", good, false, BorderTone::neutral},
        {"", none, false, BorderTone::neutral},
        // Line breaks are not blank here, though Save treats such a draft as blank.
        {"\n\n", good, false, BorderTone::ok},
        // A draft whose record has not come yet.
        {"UPPER(a)", none, false, BorderTone::ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draft);
        EXPECT_EQ(borderTone(QString::fromUtf8(c.draft), c.result, c.failed), c.tone);
    }
}

// A refusal comes before the question of rows, so a bad expression on an empty table still shows
// its error. NULL from a row that was found counts as a value; only an ok record without a row
// gives noRows.
TEST(ExpressionRules, ResultLine)
{
    struct Case {
        const char* name;
        std::optional<ExpressionResult> result;
        bool failed;
        ResultLine line;
    };
    const Case cases[] = {
        {"failed call", std::nullopt, true, ResultLine::failure},
        {"nothing yet", std::nullopt, false, ResultLine::nothing},
        {"refused", make(false, {}, "bad", true), false, ResultLine::refused},
        {"refused on an empty table", make(false, {}, "bad", false), false, ResultLine::refused},
        {"value", make(true, "x", {}, true), false, ResultLine::value},
        {"NULL", make(true, {}, {}, true), false, ResultLine::value},
        {"no rows", make(true, {}, {}, false), false, ResultLine::noRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultLine(c.result, c.failed), c.line);
    }
}

// A NULL and the text "NULL" read the same, so the style alone tells them apart. An empty string
// is shown as two quotes to keep it visible.
TEST(ExpressionRules, NullableValues)
{
    EXPECT_EQ(valueText(std::nullopt), "NULL");
    EXPECT_EQ(valueStyle(std::nullopt), ValueStyle::null);
    EXPECT_EQ(valueText(std::string()), "''");
    EXPECT_EQ(valueStyle(std::string()), ValueStyle::empty);
    EXPECT_EQ(valueText(std::string("NULL")), "NULL");
    EXPECT_EQ(valueStyle(std::string("NULL")), ValueStyle::text);
}

// A draft that is not blank needs four things at once: an ok record, an answer to this very
// request, nothing pending and no failed call. The cases break these one by one.
TEST(ExpressionRules, SaveOnlyForTheEvaluatedDraft)
{
    const ExpressionRequest draft{"c", "d", "t", "UPPER(a)", ""};
    const ExpressionRequest older{"c", "d", "t", "UPPER(", ""};
    const std::optional<ExpressionResult> good = make(true, "A", {}, true);
    const std::optional<ExpressionResult> refused = make(false, {}, "bad", true);
    const std::optional<ExpressionResult> none;
    // answered is compared with the current request: "UPPER(" differs from "UPPER(a)", so a good
    // record of the older draft does not allow saving the newer one.
    const std::optional<ExpressionRequest> answeredDraft = draft, answeredOlder = older, noAnswer;
    struct Case {
        const char* name;
        ExpressionRequest current;
        // Filled in the order record, answered request, pending, failed, as the cases below show.
        EvaluationState state;
        bool allowed;
    };
    ExpressionRequest blank = draft;
    // Space, line break and tab together still count as blank. Its case has everything else
    // against it, an older answer, a pending evaluation and a failed call, and saving is allowed
    // all the same.
    blank.expression = " \n\t";
    const Case cases[] = {
        {"evaluated and ok", draft, {good, answeredDraft, false, false}, true},
        {"evaluated and refused", draft, {refused, answeredDraft, false, false}, false},
        {"the call failed", draft, {none, answeredDraft, false, true}, false},
        {"nothing evaluated", draft, {none, noAnswer, false, false}, false},
        {"the record is an older draft's", draft, {good, answeredOlder, false, false}, false},
        {"a newer evaluation is pending", draft, {good, answeredDraft, true, false}, false},
        {"blank, whatever the state", blank, {none, answeredOlder, true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canSave(c.current, c.state), c.allowed);
    }
    // What is saved loses the white space at both ends, line break included, although the
    // evaluator sends the text to the engine untrimmed.
    EXPECT_EQ(savedExpression("  UPPER(a) \n"), "UPPER(a)");
}
