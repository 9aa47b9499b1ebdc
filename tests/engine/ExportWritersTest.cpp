// The text writers of exports, where an escaping fault would hide: CSV and TSV fields, markup, and the
// worksheet names a workbook accepts.

#include "engine/exports/DelimitedText.h"
#include "engine/exports/MarkupEscape.h"
#include "engine/exports/XlsxWorkbook.h"

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

// Checks the delimited, markup and sheet name writers on small values in memory, with no engine
// running. Whole outputs are compared, header and line ends included, so one stray byte fails a
// case. Single fields pass through a sheet of one column whose header needs no quoting, which
// leaves the value as the only thing that varies.
Sheet oneColumn(std::optional<std::string> value)
{
    Sheet sheet;
    sheet.header = {"v"};
    sheet.numeric = {false};
    sheet.rows = {{std::move(value)}};
    return sheet;
}

struct FieldCase {
    std::optional<std::string> value;
    std::string csv;
    std::string tsv;
};

TEST(ExportWriters, FieldsAreQuotedOrEscapedSoTheyReadBackAsWritten)
{
    // An absent value is written as \N, so a text that really reads \N must look different: CSV
    // quotes it and TSV doubles its backslash. CSV leaves tabs alone, and TSV leaves commas and
    // quotes alone.
    const std::vector<FieldCase> cases{
        {"plain", "plain", "plain"},
        {"", "", ""},
        {std::nullopt, "\\N", "\\N"},
        {"a,b", "\"a,b\"", "a,b"},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
        {"two\nlines", "\"two\nlines\"", "two\\nlines"},
        {"cr\rhere", "\"cr\rhere\"", "cr\\rhere"},
        {"tab\there", "tab\there", "tab\\there"},
        {"\\N", "\"\\N\"", "\\\\N"},
        {"back\\slash", "back\\slash", "back\\\\slash"},
    };
    for (const auto& c : cases) {
        const Sheet sheet = oneColumn(c.value);
        EXPECT_EQ(csvText(sheet), "v\r\n" + c.csv + "\r\n") << c.value.value_or("<absent>");
        EXPECT_EQ(tsvText(sheet), "v\n" + c.tsv + "\n") << c.value.value_or("<absent>");
    }
}

TEST(ExportWriters, RowsAreSeparatedByTheFormatsDelimiter)
{
    Sheet sheet;
    sheet.header = {"a", "b,c"};
    sheet.numeric = {false, false};
    sheet.rows = {{"1", std::nullopt}, {"x\ty", "z"}};
    EXPECT_EQ(csvText(sheet), "a,\"b,c\"\r\n1,\\N\r\nx\ty,z\r\n");
    EXPECT_EQ(tsvText(sheet), "a\tb,c\n1\t\\N\nx\\ty\tz\n");
}

TEST(ExportWriters, MarkupEscapesEveryCharacterThatCouldOpenATagOrEndAnAttribute)
{
    EXPECT_EQ(markupEscape("<td onclick=\"x\">&'</td>"), "&lt;td onclick=&quot;x&quot;&gt;&amp;&#39;&lt;/td&gt;");
    // Text that already looks escaped is escaped again, so a value must pass through only once.
    EXPECT_EQ(markupEscape("&amp;"), "&amp;amp;");
    // Control characters that XML cannot hold are dropped, while tab, line feed and carriage
    // return stay.
    EXPECT_EQ(markupEscape(std::string("a\x01\x1f\tb\nc\r", 8)), "a\tb\nc\r");
    EXPECT_EQ(markupEscape("ümlaut"), "ümlaut");
}

TEST(ExportWriters, WorksheetNamesAreShortUniqueAndFreeOfReservedCharacters)
{
    EXPECT_EQ(worksheetName("orders", {}), "orders");
    EXPECT_EQ(worksheetName("a[b]:c*d?e/f\\g", {}), "a_b__c_d_e_f_g");
    EXPECT_EQ(worksheetName("", {}), "Sheet");
    EXPECT_EQ(worksheetName("'quoted'", {}), "quoted_");
    const std::string longName(40, 'x');
    EXPECT_EQ(worksheetName(longName, {}), std::string(31, 'x'));
    // The suffix counts towards the limit of 31: 27 letters and the 4 characters of the suffix.
    EXPECT_EQ(worksheetName(longName, {std::string(31, 'x')}), std::string(27, 'x') + " (2)");
    // Names clash regardless of case, so orders blocks Orders, and with (2) taken the count moves
    // on to 3.
    EXPECT_EQ(worksheetName("Orders", {"orders", "Orders (2)"}), "Orders (3)");
    EXPECT_EQ(worksheetName("ééééééééééééééééééééééééééééééééé", {}).size(), 31u * 2) << "cut between characters";
}

} // namespace
} // namespace pindrel::engine
