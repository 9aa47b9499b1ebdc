/*
 * Reads a comparison entry into one structure and lays it out as sheets of optional texts.
 * exportContent gathers the run, the excluded counts and, if asked, one section for each table and
 * kind that has differences. The sheet functions then work from that structure alone: one summary,
 * one sheet per section, or one sheet joining a table's sections. In each sheet the cells of a row
 * must line up with the header and the numeric flags.
 */
#include "engine/exports/ExportContent.h"

#include "engine/runs/DifferingRows.h"
#include "engine/runs/RowExclusions.h"

namespace pindrel::engine {
namespace {

// Lists all source columns before all target columns, the same order in which appendValues is
// called for the cells.
std::vector<std::string> valueHeader(const std::vector<std::string>& columns, bool source, bool target)
{
    std::vector<std::string> out;
    if (source)
        for (const auto& c : columns)
            out.push_back("source." + c);
    if (target)
        for (const auto& c : columns)
            out.push_back("target." + c);
    return out;
}

// Adds exactly the given number of cells, or none if the side is not wanted. A missing side or a
// row that is too short is filled with absent cells, so later cells stay under their headers.
void appendValues(std::vector<std::optional<std::string>>& cells, const std::optional<RowValues>& values,
                  std::size_t width, bool wanted)
{
    if (!wanted)
        return;
    for (std::size_t i = 0; i < width; ++i)
        cells.push_back(values && i < values->size() ? (*values)[i] : std::nullopt);
}

std::string yesNo(bool value) { return value ? "yes" : "no"; }

} // namespace

ExportContent exportContent(const ComparisonEntry& entry, bool includeRows)
{
    ExportContent content;
    content.run = entry.record;
    if (!content.run.tables)
        return content;
    for (const auto& table : *content.run.tables) {
        // Added up before the check for rows, so a summary-only export has the excluded counts
        // too.
        std::int64_t excluded = 0;
        for (const DifferenceKind kind : allDifferenceKinds)
            excluded += excludedCount(entry.extra.exclusions, table.sourceTable, kind, differenceCount(table, kind));
        // One entry per table, pushed before either continue below. summarySheet pairs these with
        // the tables by index, so skipping one would shift the rest.
        content.excluded.push_back(excluded);
        if (!includeRows)
            continue;
        const ComparedTableShape* shape = nullptr;
        for (const auto& s : entry.extra.shapes)
            if (s.sourceTable == table.sourceTable)
                shape = &s;
        // Without a shape there are no columns to build rows from, so the table has no sections
        // but still appears in the summary.
        if (!shape)
            continue;
        for (const DifferenceKind kind : allDifferenceKinds) {
            ExportSection section;
            section.table = table.sourceTable;
            section.kind = kind;
            section.columns = shape->columns;
            // The full number of differences, while the rows below stop at the kept ones. Writers
            // compare the two to tell whether the list was cut short.
            section.found = differenceCount(table, kind);
            if (section.found == 0)
                continue;
            for (std::int64_t i = 0; i < keptRows(section.found); ++i) {
                DifferingRow d = differingRow(entry.record.runID, *shape, kind, i);
                ComparisonRow row;
                // The key text is read here and moved away below, so this check has to come first.
                row.included = !isExcluded(entry.extra.exclusions, table.sourceTable, kind, d.keyJSON);
                row.key = std::move(d.key);
                row.source = std::move(d.source);
                row.target = std::move(d.target);
                row.keyJSON = std::move(d.keyJSON);
                section.rows.push_back(std::move(row));
            }
            content.sections.push_back(std::move(section));
        }
    }
    return content;
}

Sheet summarySheet(const ExportContent& content)
{
    Sheet sheet;
    sheet.name = "Summary";
    sheet.header = {"source_table", "target_table", "state",       "source_rows", "target_rows", "missing",
                    "differing",    "extra",        "differences", "in_sync",     "excluded",    "error"};
    // One flag per header entry, in the same order; a new column needs a change here, in the
    // header and in the row below.
    sheet.numeric = {false, false, false, true, true, true, true, true, true, false, true, false};
    if (!content.run.tables)
        return sheet;
    const auto& tables = *content.run.tables;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const ComparisonTable& t = tables[i];
        sheet.rows.push_back({t.sourceTable, t.targetTable, t.state, std::to_string(t.sourceRows),
                              std::to_string(t.targetRows), std::to_string(t.missing), std::to_string(t.differing),
                              std::to_string(t.extra), std::to_string(t.differences), yesNo(t.inSync),
                              std::to_string(i < content.excluded.size() ? content.excluded[i] : 0),
                              t.error.value_or("")});
    }
    return sheet;
}

Sheet sectionSheet(const ExportSection& section)
{
    Sheet sheet;
    sheet.name = section.table + " " + std::string(json::toText(section.kind));
    // The kind decides which sides get columns. With two columns and both sides shown, a row has 1
    // + 2 + 2 = 5 cells.
    const bool source = showsSource(section.kind);
    const bool target = showsTarget(section.kind);
    sheet.header = {"included"};
    for (auto& h : valueHeader(section.columns, source, target))
        sheet.header.push_back(std::move(h));
    sheet.numeric.assign(sheet.header.size(), false);
    for (const auto& row : section.rows) {
        std::vector<std::optional<std::string>> cells{yesNo(row.included)};
        appendValues(cells, row.source, section.columns.size(), source);
        appendValues(cells, row.target, section.columns.size(), target);
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

Sheet tableSheet(const std::string& table, const std::vector<const ExportSection*>& sections)
{
    Sheet sheet;
    sheet.name = table;
    // Taken from the first section, because the sections of one table are built from the same
    // shape. No sections gives a sheet with only the two leading headers.
    const std::vector<std::string> columns = sections.empty() ? std::vector<std::string>{} : sections.front()->columns;
    sheet.header = {"kind", "included"};
    for (auto& h : valueHeader(columns, true, true))
        sheet.header.push_back(std::move(h));
    sheet.numeric.assign(sheet.header.size(), false);
    for (const ExportSection* section : sections)
        for (const auto& row : section->rows) {
            std::vector<std::optional<std::string>> cells{std::string(json::toText(section->kind)),
                                                          yesNo(row.included)};
            // Both sides are written for every kind, so that rows of different kinds share one
            // header; a side without values becomes absent cells.
            appendValues(cells, row.source, columns.size(), true);
            appendValues(cells, row.target, columns.size(), true);
            sheet.rows.push_back(std::move(cells));
        }
    return sheet;
}

} // namespace pindrel::engine
