// Exports against the real engine: the export folders of a project, and a comparison written in each
// of the five formats, each file opened and read back.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "client/comparisons/ComparisonRoutes.h"
#include "client/core/DaemonError.h"
#include "client/exports/ExportRoutes.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace pindrel::test {
namespace {

namespace fs = std::filesystem;

// Runs the export routes of a live engine process and reads the written files back from disk. The
// fixture settles one comparison and works out from its tables how many sections and rows an
// export should hold; the tests export that comparison in a format and hold the files to those
// tallies. Workbooks are opened by hand: the zip directory is walked with little-endian reads,
// built up from the highest byte down, and each part then goes through an XML reader. A read past
// the end of the bytes throws, so a cut file fails its test.
std::uint32_t le(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return v;
}

// The entries of a zip whose entries are stored, read through its central directory; each checked
// against its CRC and its local header.
std::map<std::string, std::string> zipEntries(const std::string& zip)
{
    std::map<std::string, std::string> out;
    // The end record closes a zip, so the search runs backwards from the last byte.
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos) {
        ADD_FAILURE() << "no end of central directory";
        return out;
    }
    // In the end record, offset 10 holds the number of entries and offset 16 the place where the
    // central directory starts.
    const std::uint32_t entries = le(zip, end + 10, 2);
    std::size_t at = le(zip, end + 16, 4);
    for (std::uint32_t i = 0; i < entries; ++i) {
        EXPECT_EQ(le(zip, at, 4), 0x02014b50u);
        // Method 0 means stored, so the two sizes must agree and the content can be compared
        // without inflating it.
        EXPECT_EQ(le(zip, at + 10, 2), 0u) << "stored";
        const std::uint32_t crc = le(zip, at + 16, 4);
        const std::uint32_t size = le(zip, at + 20, 4);
        EXPECT_EQ(le(zip, at + 24, 4), size);
        const std::uint32_t nameLength = le(zip, at + 28, 2);
        // The extra field and the entry comment follow the name, so their lengths are needed to
        // reach the next record. With neither, the 19 characters of [Content_Types].xml put it 46
        // + 19 = 65 bytes on.
        const std::uint32_t skip = le(zip, at + 30, 2) + le(zip, at + 32, 2);
        const std::uint32_t local = le(zip, at + 42, 4);
        const std::string name = zip.substr(at + 46, nameLength);
        EXPECT_EQ(le(zip, local, 4), 0x04034b50u);
        EXPECT_EQ(zip.substr(local + 30, le(zip, local + 26, 2)), name);
        // The local header carries its own name and extra lengths, and its extra field may differ
        // from the central one, so the start of the data is reckoned from the local header.
        const std::string content = zip.substr(local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2), size);
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())), crc) << name;
        out[name] = content;
        at += 46 + nameLength + skip;
    }
    return out;
}

// The reader also counts as at its end once it meets an error, so the loop stops on broken XML and
// hasError gives the verdict.
bool wellFormed(const std::string& xml)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Each test gets its own engine and its own settled comparison, so a root chosen or a file written
// in one test is not seen by another.
class ExportRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against an
        // engine that did not start.
        ASSERT_TRUE(engine.start());
        ready = makeReadyPlan(client);
        const std::string id = startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID;
        compared = settledComparison(client, id, ready.project.id);
        ASSERT_TRUE(compared.isSettled());
        for (const auto& t : *compared.tables)
            if (t.state == "succeeded") {
                compared_tables += 1;
                // Each kind of difference with rows counts as one section, and a section keeps at
                // most 500 rows. A table with 3 differing, 0 missing and 700 extra rows adds 2
                // sections and 3 + 500 = 503 kept rows.
                for (const std::int64_t found : {t.differing, t.missing, t.extra})
                    if (found > 0) {
                        sections += 1;
                        keptRows += std::min<std::int64_t>(found, 500);
                    }
            }
    }

    // The folder is named after the format, which keeps the files of different formats apart
    // within one test.
    ExportResult exported(ExportFormat format, bool rows = true)
    {
        const std::string folder = engine.home() + "/exports/" + std::string(json::toText(format));
        return exportComparison(client, compared.runID, ready.project.id, folder, format, rows);
    }

    EngineProcess engine;
    // Declared after the engine because its initializer asks the engine for the socket path; it is
    // built before SetUp starts the process.
    DaemonClient client{engine.socketPath()};
    ReadyPlan ready;
    Comparison compared;
    std::int64_t compared_tables = 0;
    std::int64_t sections = 0;
    std::int64_t keptRows = 0;
};

TEST_F(ExportRoutes, SettingsKeepARootInsideTheHomeAndSuggestAFolderPerComparison)
{
    const std::string project = ready.project.id;
    const ExportSettings initial = exportSettings(client, project, compared.runID);
    EXPECT_EQ(initial.default_, engine.home() + "/Documents/Pindrel Exports");
    EXPECT_EQ(initial.root, initial.default_);
    EXPECT_FALSE(initial.chosen);
    ASSERT_TRUE(initial.suggested);
    // A search limited to position 0 is a prefix test; what follows the Nightly folder is left
    // open.
    EXPECT_EQ(initial.suggested->rfind(initial.root + "/" + ready.project.name + "/Nightly/", 0), 0u) << *initial.suggested;
    EXPECT_FALSE(exportSettings(client, project).suggested);
    EXPECT_FALSE(exportSettings(client, project, "cmp_none").suggested);

    const ExportSettings chosen = setExportRoot(client, project, engine.home() + "/exports");
    EXPECT_EQ(chosen.root, engine.home() + "/exports");
    EXPECT_TRUE(chosen.chosen);
    EXPECT_EQ(exportSettings(client, project), chosen);
    const ExportSettings back = setExportRoot(client, project, "");
    EXPECT_EQ(back.root, back.default_);
    EXPECT_FALSE(back.chosen);

    // The second root begins with the home as text and leaves it only through the two dots, so a
    // plain prefix check would accept it.
    for (const std::string& root : {std::string("exports"), engine.home() + "/../elsewhere", std::string("/tmp")})
        EXPECT_EQ(refusal([&] { setExportRoot(client, project, root); }), "bad_request") << root;
    // A refused root must not be stored either.
    EXPECT_FALSE(exportSettings(client, project).chosen);
}

TEST_F(ExportRoutes, EveryFormatIsWrittenPrivatelyIntoTheChosenFolder)
{
    for (const ExportFormat format : kExportFormats) {
        const ExportResult result = exported(format);
        EXPECT_EQ(result.format, json::toText(format));
        // A format with several files writes one summary and one file per section: 5 sections make
        // 6 files.
        const std::size_t files = singleFile(format) ? 1 : static_cast<std::size_t>(1 + sections);
        ASSERT_EQ(result.files.size(), files) << result.format;
        for (const auto& file : result.files) {
            EXPECT_EQ(fs::path(file).parent_path(), fs::path(engine.home()) / "exports" / result.format);
            // The mask drops the special bits, and what remains must be exactly read and write for
            // the owner.
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
                << file;
            EXPECT_GT(fs::file_size(file), 0u) << file;
        }
    }
}

TEST_F(ExportRoutes, CsvQuotesFieldsAndMarksAbsentValues)
{
    const ExportResult result = exported(ExportFormat::csv);
    const std::string summary = contentOf(result.files.front());
    EXPECT_EQ(summary.rfind("source_table,target_table,state,", 0), 0u);
    // One header line and one line per table, including tables that did not succeed.
    EXPECT_EQ(occurrences(summary, "\r\n"), static_cast<std::size_t>(1 + compared.tables->size()));
    std::string rows;
    // Starts at 1 because the first file is the summary.
    for (std::size_t i = 1; i < result.files.size(); ++i)
        rows += contentOf(result.files[i]);
    // The comma and quotes of this text would otherwise split and end the field.
    EXPECT_NE(rows.find(",\"Smith, \"\"Jr.\"\" & <Sons>\""), std::string::npos);
    EXPECT_EQ(rows.find(",Smith, "), std::string::npos);
    EXPECT_NE(rows.find("\\N"), std::string::npos);
    EXPECT_TRUE(result.note);
}

TEST_F(ExportRoutes, WorkbookHoldsASummarySheetAndASheetPerTable)
{
    const ExportResult result = exported(ExportFormat::xlsx);
    const auto entries = zipEntries(contentOf(result.files.front()));
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/styles.xml", "xl/worksheets/sheet1.xml"})
        EXPECT_TRUE(entries.count(part)) << part;
    for (const auto& [name, content] : entries)
        EXPECT_TRUE(wellFormed(content)) << name;

    const std::string& workbook = entries.at("xl/workbook.xml");
    EXPECT_NE(workbook.find("<sheet name=\"Summary\""), std::string::npos);
    std::int64_t tableSheets = 0;
    std::int64_t rows = 0;
    for (const auto& [name, content] : entries)
        if (name.rfind("xl/worksheets/sheet", 0) == 0 && name != "xl/worksheets/sheet1.xml") {
            ++tableSheets;
            // Each sheet opens with a header row, which is not a difference. Sheets of 4, 3 and 2
            // rows hold 6 kept rows.
            rows += static_cast<std::int64_t>(occurrences(content, "<row ")) - 1;
        }
    std::int64_t tablesWithRows = 0;
    // Sheets are counted per table and not per kind, unlike the CSV files: a table with both
    // missing and extra rows still has one sheet.
    for (const auto& t : *compared.tables)
        tablesWithRows += t.state == "succeeded" && t.differences > 0;
    EXPECT_EQ(tableSheets, tablesWithRows);
    EXPECT_EQ(rows, keptRows);
    EXPECT_EQ(occurrences(entries.at("xl/worksheets/sheet1.xml"), "<row "), 1 + compared.tables->size());
    EXPECT_NE(entries.at("xl/worksheets/sheet2.xml").find("source."), std::string::npos);
}

TEST_F(ExportRoutes, HtmlEscapesEveryCellAndJsonHoldsTheRows)
{
    const std::string html = contentOf(exported(ExportFormat::html).files.front());
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("Smith, &quot;Jr.&quot; &amp; &lt;Sons&gt;"), std::string::npos);
    // Finding the escaped text once is not enough; the raw tag may not appear anywhere in the
    // page.
    EXPECT_EQ(html.find("<Sons>"), std::string::npos);

    const auto body = nlohmann::json::parse(contentOf(exported(ExportFormat::json).files.front()));
    EXPECT_EQ(body.at("comparison").at("run_id"), compared.runID);
    std::int64_t rows = 0;
    for (const auto& section : body.at("differences"))
        rows += static_cast<std::int64_t>(section.at("rows").size());
    EXPECT_EQ(rows, keptRows);

    // Without rows the list of differences is still present, but empty.
    const auto summary = nlohmann::json::parse(contentOf(exported(ExportFormat::json, false).files.front()));
    EXPECT_TRUE(summary.at("differences").empty());
}

TEST_F(ExportRoutes, FoldersOutsideTheHomeAndUnknownRunsAreRefused)
{
    const std::string outside = fs::path(engine.stateDir()).parent_path() / "outside";
    // The second folder steps into a, back to the home and then above it, so it lands beside the
    // home.
    for (const std::string& folder : {std::string("relative"), engine.home() + "/a/../../b", outside})
        EXPECT_EQ(refusal([&] {
                      exportComparison(client, compared.runID, ready.project.id, folder, ExportFormat::csv, true);
                  }),
                  "bad_request")
            << folder;
    // The refusal has to come before any folder is made.
    EXPECT_FALSE(fs::exists(outside));
    // The folder is acceptable here, so the unknown run is the only thing left to refuse.
    EXPECT_EQ(refusal([&] {
                  exportComparison(client, "cmp_none", ready.project.id, engine.home(), ExportFormat::csv, true);
              }),
              "run_not_found");
}

} // namespace
} // namespace pindrel::test
