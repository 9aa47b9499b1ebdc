// An export is written whole or not at all: on a full disk no file appears under the export's names,
// an earlier export of those names stays as it was, and the error names the file and the cause.

#include "engine/exports/ExportWriter.h"
#include "engine/routing/Reply.h"
#include "tests/engine/EngineTesting.h"
#include "tests/engine/SavedState.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace pindrel::test {
namespace {

namespace fs = std::filesystem;
using engine::ExportContent;
using engine::ExportSection;

/// Two tables with `rows` differing rows each.
ExportContent contentWith(int rows)
{
    ExportContent content;
    content.run.runID = "cmp_whole";
    for (const char* table : {"customers", "orders"}) {
        ExportSection section;
        section.table = table;
        section.kind = DifferenceKind::update;
        section.columns = {"id", "name"};
        section.found = rows;
        for (int i = 0; i < rows; ++i) {
            ComparisonRow row;
            row.included = true;
            row.key = {std::to_string(i)};
            row.keyJSON = std::string("[").append(std::to_string(i)).append("]");
            row.source = RowValues{std::to_string(i), "source name " + std::string(60, 's')};
            row.target = RowValues{std::to_string(i), "target name " + std::string(60, 't')};
            section.rows.push_back(std::move(row));
        }
        content.sections.push_back(std::move(section));
    }
    return content;
}

/// Every file in the folder, hidden ones too: its inode and bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        struct stat info {};
        ::stat(e.path().c_str(), &info);
        out[e.path().filename().string()] = std::to_string(info.st_ino) + ":" + contentOf(e.path());
    }
    return out;
}

/// The export's error on a disk that takes no file beyond 4 KB; empty when it was written.
std::string failureOnAFullDisk(const ExportContent& content, const fs::path& folder, ExportFormat format)
{
    const FileSizeLimit full(4096);
    try {
        engine::writeExport(content, folder, format);
    } catch (const engine::ApiFailure& e) {
        EXPECT_EQ(e.status(), 500);
        EXPECT_EQ(e.code(), "export_failed");
        return e.what();
    }
    return {};
}

TEST(ExportFiles, AFullDiskLeavesNoFileUnderTheExportsNamesAndAnEarlierExportWhole)
{
    const QTemporaryDir root;
    const ExportContent large = contentWith(300);
    for (const ExportFormat format : kExportFormats) {
        SCOPED_TRACE(json::toText(format));
        const fs::path folder = fs::path(root.path().toStdString()) / std::string(json::toText(format));
        fs::create_directories(folder);

        const std::string failed = failureOnAFullDisk(large, folder, format);
        EXPECT_EQ(failed.rfind("The export could not be written: " + folder.string() + "/comparison-cmp_whole", 0), 0u)
            << failed;
        EXPECT_NE(failed.find(": File too large"), std::string::npos) << failed;
        EXPECT_TRUE(filesIn(folder).empty()) << "a file was left: " << filesIn(folder).begin()->first;

        const auto earlier = engine::writeExport(contentWith(2), folder, format);
        const auto before = filesIn(folder);
        ASSERT_EQ(before.size(), earlier.files.size());
        EXPECT_NE(failureOnAFullDisk(large, folder, format), "");
        EXPECT_EQ(filesIn(folder), before) << "an earlier file was changed, replaced or joined by another";

        // With room again, the export replaces the earlier one whole.
        const auto written = engine::writeExport(large, folder, format);
        const auto after = filesIn(folder);
        ASSERT_EQ(after.size(), written.files.size());
        for (const auto& file : written.files) {
            EXPECT_NE(after.at(fs::path(file).filename().string()), before.at(fs::path(file).filename().string()));
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

} // namespace
} // namespace pindrel::test
