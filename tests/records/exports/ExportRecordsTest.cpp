/*
 * Pins the export formats, the result of an export and the export settings to their wire form. The
 * format test walks a table of expected rows beside kExportFormats and looks each text up again.
 * The two record tests decode a literal body, check the fields and the written text, and decode
 * that text once more to get an equal record. Damaged bodies are then paired with the complete
 * message of the DecodeError they must raise.
 */
#include "records/exports/ExportFormat.h"
#include "records/exports/ExportResult.h"
#include "records/exports/ExportSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pindrel;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(ExportFormat, CasesInOrderWithTheirTexts)
{
    struct Row {
        std::string_view wire, title, detail;
        bool singleFile, exact;
    };
    // Row i is compared with kExportFormats[i], so a format added, removed or moved there needs
    // the same change here.
    const Row rows[] = {
        {"csv", "CSV", "For a script", false, false},
        {"tsv", "TSV", "Tab separated", false, false},
        {"xlsx", "Excel", "One workbook, a sheet per table", true, true},
        {"html", "HTML report", "A page to read or attach", true, true},
        {"json", "JSON", "For another program", true, true},
    };
    // Without this check a longer format list would make the loop read past the end of rows.
    ASSERT_EQ(kExportFormats.size(), std::size(rows));
    for (std::size_t i = 0; i < kExportFormats.size(); ++i) {
        const ExportFormat f = kExportFormats[i];
        EXPECT_EQ(json::toText(f), rows[i].wire);
        EXPECT_EQ(title(f), rows[i].title);
        EXPECT_EQ(detail(f), rows[i].detail);
        EXPECT_EQ(singleFile(f), rows[i].singleFile);
        EXPECT_EQ(exact(f), rows[i].exact);
        EXPECT_EQ(exportFormat(rows[i].wire), f);
    }
    // The lookup takes the exact text only: another case, a shortened name, an empty text and a
    // leading blank all find nothing.
    for (const auto* other : {"CSV", "xls", "", " csv"})
        EXPECT_FALSE(exportFormat(other)) << other;
}

TEST(ExportResult, DecodesWritesAndFails)
{
    // "more" is a key the record does not know. It is ignored on reading and is missing from the
    // text written below.
    const auto r = json::decode<ExportResult>(
        R"({"files":["/x/orders.csv","/x/customers.csv"],"format":"csv","note":"Rows were left out.","more":1})");
    EXPECT_EQ(r.files, (std::vector<std::string>{"/x/orders.csv", "/x/customers.csv"}));
    EXPECT_EQ(r.format, "csv");
    EXPECT_EQ(r.note, "Rows were left out.");
    EXPECT_EQ(r.toJson().dump(),
              R"({"files":["/x/orders.csv","/x/customers.csv"],"format":"csv","note":"Rows were left out."})");
    EXPECT_EQ(json::decode<ExportResult>(r.toJson().dump()), r);

    // Nothing written, a format the client does not know, no note: still a result.
    const auto empty = json::decode<ExportResult>(R"({"files":[],"format":"parquet","note":null})");
    EXPECT_TRUE(empty.files.empty());
    EXPECT_EQ(empty.format, "parquet");
    EXPECT_FALSE(empty.note);
    EXPECT_EQ(empty.toJson().dump(), R"({"files":[],"format":"parquet"})");

    // A fault inside a list carries the element's index, counted from zero: in ["a",2] the number
    // is files[1]. A missing or null key is named within the message instead.
    const std::pair<const char*, const char*> failures[] = {
        {R"({"format":"csv"})", R"(the required key "files" is missing)"},
        {R"({"files":null,"format":"csv"})", R"(the required key "files" is null)"},
        {R"({"files":["a",2],"format":"csv"})", "files[1]: expected a string, found a number"},
        {R"({"files":"a","format":"csv"})", "files: expected an array, found a string"},
        {R"({"files":[]})", R"(the required key "format" is missing)"},
        {R"({"files":[],"format":"csv","note":false})", "note: expected a string, found a Boolean"},
    };
    // StrEq compares the whole message, so a change of wording breaks the row. The streamed body
    // tells which row failed.
    for (const auto& [body, text] : failures)
        EXPECT_THAT([&] { json::decode<ExportResult>(body); }, ThrowsMessage<json::DecodeError>(StrEq(text))) << body;
}

TEST(ExportSettings, DecodesWritesAndFails)
{
    const auto s = json::decode<ExportSettings>(
        R"({"root":"/home/u/Exports","default":"/home/u/Exports","chosen":true,"suggested":"/home/u/Exports/Billing/nightly/2026-12-12"})");
    EXPECT_EQ(s.root, "/home/u/Exports");
    // The trailing underscore is there because default is a C++ keyword; the JSON key stays
    // "default".
    EXPECT_EQ(s.default_, "/home/u/Exports");
    EXPECT_TRUE(s.chosen);
    EXPECT_EQ(s.suggested, "/home/u/Exports/Billing/nightly/2026-12-12");
    EXPECT_EQ(json::decode<ExportSettings>(s.toJson().dump()), s);

    // "suggested" may be absent, and is then left out of the written text as well.
    const auto plain = json::decode<ExportSettings>(R"({"root":"/r","default":"/d","chosen":false})");
    EXPECT_FALSE(plain.suggested);
    EXPECT_EQ(plain.toJson().dump(), R"({"root":"/r","default":"/d","chosen":false})");

    // In the last row "root" and "default" are missing and "chosen" has the wrong type, yet only
    // "root" is reported, as decoding stops at the first fault.
    const std::pair<const char*, const char*> failures[] = {
        {R"({"default":"/d","chosen":false})", R"(the required key "root" is missing)"},
        {R"({"root":"/r","default":null,"chosen":false})", R"(the required key "default" is null)"},
        {R"({"root":"/r","default":"/d","chosen":"yes"})", "chosen: expected a Boolean, found a string"},
        {R"({"root":"/r","default":"/d","chosen":false,"suggested":[]})", "suggested: expected a string, found an array"},
        {R"({"chosen":1})", R"(the required key "root" is missing)"},
    };
    for (const auto& [body, text] : failures)
        EXPECT_THAT([&] { json::decode<ExportSettings>(body); }, ThrowsMessage<json::DecodeError>(StrEq(text))) << body;
}
