/*
 * Turns export content into named files in one format and reports their paths. Each format builds
 * its bytes in memory and hands them to a shared write step, which registers them with one
 * WholeFiles object; a single commit follows the switch. A problem in either step is thrown as an
 * ApiFailure, so a result is returned only after the commit succeeded.
 */
#include "engine/exports/ExportWriter.h"

#include "engine/exports/DelimitedText.h"
#include "engine/exports/HtmlReport.h"
#include "engine/exports/JsonExport.h"
#include "engine/exports/OutputPaths.h"
#include "engine/exports/WholeFiles.h"
#include "engine/exports/XlsxWorkbook.h"
#include "engine/routing/Reply.h"

namespace pindrel::engine {

ExportResult writeExport(const ExportContent& content, const std::filesystem::path& folder, ExportFormat format)
{
    ExportResult result;
    result.format = std::string(json::toText(format));
    const std::string base = "comparison-" + content.run.runID;
    // All the export's files or none: a full disk halfway leaves an earlier export of these names whole.
    WholeFiles files;
    auto failed = [](const std::string& problem) {
        return ApiFailure(500, "export_failed", "The export could not be written: " + problem);
    };
    // The table name is part of some file names, so the name goes through safeName before it is
    // joined to the folder. The path is listed only once the file was accepted.
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / safeName(name);
        if (const auto problem = files.add(path, bytes))
            throw failed(*problem);
        result.files.push_back(path.string());
    };

    switch (format) {
    case ExportFormat::csv:
    case ExportFormat::tsv: {
        const bool csv = format == ExportFormat::csv;
        const std::string extension = csv ? ".csv" : ".tsv";
        auto text = [&](const Sheet& sheet) { return csv ? csvText(sheet) : tsvText(sheet); };
        write(base + "-summary" + extension, text(summarySheet(content)));
        for (const auto& section : content.sections)
            write(base + "-" + section.table + "-" + std::string(json::toText(section.kind)) + extension,
                  text(sectionSheet(section)));
        // The summary has no absent cells, so the note is needed only when sections were written.
        if (!content.sections.empty())
            result.note = "Absent values are written as \\N, so an empty cell is an empty text.";
        break;
    }
    case ExportFormat::xlsx: {
        std::vector<Sheet> sheets{summarySheet(content)};
        std::vector<const ExportSection*> ofTable;
        for (std::size_t i = 0; i < content.sections.size(); ++i) {
            ofTable.push_back(&content.sections[i]);
            // Closes a group at the last section or where the next one names another table. Two
            // sections of orders followed by one of customers give two sheets after the summary.
            // This relies on a table's sections being adjacent, as exportContent produces them.
            if (i + 1 == content.sections.size() || content.sections[i + 1].table != content.sections[i].table) {
                sheets.push_back(tableSheet(content.sections[i].table, ofTable));
                ofTable.clear();
            }
        }
        write(base + ".xlsx", xlsxWorkbook(sheets));
        break;
    }
    case ExportFormat::html: write(base + ".html", htmlReport(content)); break;
    case ExportFormat::json: write(base + ".json", jsonExport(content)); break;
    }
    if (const auto problem = files.commit())
        throw failed(*problem);

    for (const auto& section : content.sections)
        if (static_cast<std::int64_t>(section.rows.size()) < section.found) {
            const std::string truncated = "Some tables differ by more rows than are kept for listing; the export "
                                          "holds the first of them.";
            // Added after an existing note rather than replacing it, and only once however many
            // sections were cut.
            result.note = result.note ? *result.note + " " + truncated : truncated;
            break;
        }
    return result;
}

} // namespace pindrel::engine
