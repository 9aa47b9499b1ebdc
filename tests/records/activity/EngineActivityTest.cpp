/*
 * Checks the engine's activity record: decoding it from JSON and writing it back, the exact error
 * texts for bad input, when it counts as quiet, its one-line summary, and its equality and hash.
 * The decoding tests start from one valid line, while the summary tests build records directly
 * from a phase, a table and a row count.
 */
#include "records/activity/EngineActivity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pindrel;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

const char* kLine = R"({"run_id":"snap-3","kind":"snapshot","phase":"copying","table":"orders","rows":12345,)"
                    R"("still_seconds":2.5,"elapsed_seconds":61})";

// A fixed locale keeps the digit grouping the same whatever the machine is set to.
const QLocale kUS(QLocale::English, QLocale::UnitedStates);

EngineActivity line(std::string phase, std::string table, std::int64_t rows)
{
    EngineActivity a;
    a.phase = std::move(phase);
    a.table = std::move(table);
    a.rows = rows;
    return a;
}

} // namespace

TEST(EngineActivity, DecodesAndWrites)
{
    const auto a = json::decode<EngineActivity>(kLine);
    EXPECT_EQ(a.runID, "snap-3");
    EXPECT_EQ(a.id(), "snap-3");
    EXPECT_EQ(a.kind, "snapshot");
    EXPECT_EQ(a.phase, "copying");
    EXPECT_EQ(a.table, "orders");
    EXPECT_EQ(a.rows, 12345);
    EXPECT_EQ(a.stillSeconds, 2.5);
    EXPECT_EQ(a.elapsedSeconds, 61.0);
    // The elapsed time came in as 61 but is held as a floating-point number, so it is written as
    // 61.0. The text thus differs from the input although the record reads back equal.
    EXPECT_EQ(a.toJson().dump(), R"({"run_id":"snap-3","kind":"snapshot","phase":"copying","table":"orders",)"
                                 R"("rows":12345,"still_seconds":2.5,"elapsed_seconds":61.0})");
    EXPECT_EQ(json::decode<EngineActivity>(a.toJson().dump()), a);
}

TEST(EngineActivity, Failures)
{
    struct Case {
        std::function<void(json::Json&)> change;
        std::string text;
    };
    // A null required key has a message of its own, apart from a missing one, and a wrong type
    // names the key, what was expected and what was found.
    const Case cases[] = {
        {[](json::Json& j) { j.erase("elapsed_seconds"); }, R"(the required key "elapsed_seconds" is missing)"},
        {[](json::Json& j) { j["rows"] = nullptr; }, R"(the required key "rows" is null)"},
        {[](json::Json& j) { j["table"] = nullptr; }, R"(the required key "table" is null)"},
        {[](json::Json& j) { j["rows"] = 1.5; }, "rows: expected a whole number, found 1.5"},
        {[](json::Json& j) { j["still_seconds"] = "3"; }, "still_seconds: expected a number, found a string"},
        {[](json::Json& j) { j["run_id"] = 3; }, "run_id: expected a string, found a number"},
    };
    for (const auto& c : cases) {
        // Parsed anew for each case, so that one change does not carry over into the next.
        json::Json body = json::Json::parse(kLine);
        c.change(body);
        EXPECT_THAT([&] { json::decode<EngineActivity>(body.dump()); },
                    ThrowsMessage<json::DecodeError>(StrEq(c.text)))
            << body.dump();
    }
}

TEST(EngineActivity, QuietAfterMoreThan45Seconds)
{
    // The limit itself is not yet quiet: 45.0 gives false and 45.001 true. NaN compares false with
    // any number, so it is not quiet either.
    const std::pair<double, bool> cases[] = {
        {0, false}, {45.0, false}, {45.001, true}, {45.5, true}, {3600, true},
        {std::numeric_limits<double>::quiet_NaN(), false}, {-1, false},
    };
    for (const auto& [still, quiet] : cases) {
        EngineActivity a;
        a.stillSeconds = still;
        EXPECT_EQ(a.quiet(), quiet) << still;
    }
}

TEST(EngineActivity, Summary)
{
    struct Case {
        EngineActivity line;
        std::string summary;
    };
    // The row count appears when it is above zero, so 0 and -5 leave it out, and "rows" stays
    // plural even for 1. The phase is capitalised word by word, while the table keeps its own
    // case. An empty phase still leaves the space before the table.
    const Case cases[] = {
        {line("copying", "orders", 12345), "Copying orders \u00b7 12,345 rows"},
        {line("waiting", "", 0), "Waiting"},
        {line("verifying", "", 1), "Verifying \u00b7 1 rows"},
        {line("COPY ROWS", "", -5), "Copy Rows"},
        {line("copying", "Order_Items", 0), "Copying Order_Items"},
        {line("", "orders", 0), " orders"},
        {line("building index", "audit log", 1234567), "Building Index audit log \u00b7 1,234,567 rows"},
        // Only white space starts a word; the case mapping is Unicode's own (no Turkish dotless i).
        {line("re-index_step2 iNDEX", "t", 0), "Re-index_step2 Index t"},
        {line("\u00e9crit\u00c9", "", 0), "\u00c9crit\u00e9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line.summary(kUS), c.summary) << c.line.phase;

    // The locale decides the digit grouping, here a full stop, but not the case mapping: a Turkish
    // one would turn the first letter of "index" into a dotted capital.
    EXPECT_EQ(line("copying", "", 12345).summary(QLocale(QLocale::German, QLocale::Germany)), "Copying \u00b7 12.345 rows");
    EXPECT_EQ(line("index", "", 0).summary(QLocale(QLocale::Turkish, QLocale::Turkey)), "Index");
}

TEST(EngineActivity, EqualityAndHash)
{
    const auto a = json::decode<EngineActivity>(kLine);
    EngineActivity later = a;
    later.stillSeconds += 1;
    EXPECT_NE(later, a);
    // The lists hold the same two records in another order, and comparing them differs at the
    // first element.
    EXPECT_NE(std::vector<EngineActivity>({a, later}), std::vector<EngineActivity>({later, a}));

    // The two zeros compare equal although their bits differ, so a hash taken from the raw bits
    // would break the rule that equal records have equal hashes.
    EngineActivity zero = a;
    zero.stillSeconds = 0.0;
    EngineActivity negativeZero = a;
    negativeZero.stillSeconds = -0.0;
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(std::hash<EngineActivity>{}(zero), std::hash<EngineActivity>{}(negativeZero));
}
