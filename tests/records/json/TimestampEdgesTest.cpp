// The time reader accepts exactly what the writer can write back: years 0000 to 9999 in UTC, whatever offset
// the text carries, and "t" / "z" in either case.
#include "records/json/Timestamp.h"

#include <gtest/gtest.h>

namespace pindrel {
namespace {

TEST(TimestampEdges, ReaderAndWriterAgreeAtTheEdgesOfTheYears)
{
    struct Case {
        const char* text;
        const char* written; // nullptr: refused
    };
    const Case cases[] = {
        {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00Z"},
        {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59Z"},
        {"9999-12-31T23:59:59.999999Z", "9999-12-31T23:59:59.999999Z"},
        // An offset that moves the instant past the last year the writer writes.
        {"9999-12-31T23:59:59-00:01", nullptr},
        {"9999-12-31T23:30:00-01:00", nullptr},
        {"9999-12-31T23:30:00+01:00", "9999-12-31T22:30:00Z"},
        // And before the first.
        {"0000-01-01T00:00:00+00:01", nullptr},
        {"0000-01-01T00:30:00-01:00", "0000-01-01T01:30:00Z"},
        // Lower-case separators, as RFC 3339 allows.
        {"2024-05-01t10:00:00z", "2024-05-01T10:00:00Z"},
        {"2024-05-01t10:00:00+02:00", "2024-05-01T08:00:00Z"},
        {"2024-05-01 10:00:00Z", nullptr},
        {"2024-05-01T10:00:00", nullptr},
    };
    for (const Case& c : cases) {
        const auto read = parseTimestamp(c.text);
        if (!c.written) {
            EXPECT_FALSE(read) << c.text;
            continue;
        }
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(formatTimestamp(*read), c.written) << c.text;
    }
}

TEST(TimestampEdges, TheWriterRefusesWhatTheReaderWouldRefuse)
{
    using namespace std::chrono;
    EXPECT_THROW(formatTimestamp(Timestamp{sys_days{year{10000} / January / 1}}), std::out_of_range);
    EXPECT_THROW(formatTimestamp(Timestamp{sys_days{year{0} / January / 1}} - microseconds{1}), std::out_of_range);
}

} // namespace
} // namespace pindrel
