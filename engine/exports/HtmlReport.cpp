/*
 * Builds the report as one HTML string with its style inside the page: a heading, the run's state
 * and counts, the summary table, then one table per section. It reuses the sheets of the other
 * formats, so columns and order match theirs. Names, values and other run data pass through
 * markupEscape on their way into the page, because they may contain markup characters.
 */
#include "engine/exports/HtmlReport.h"

#include "engine/exports/MarkupEscape.h"

#include "records/json/Timestamp.h"

namespace pindrel::engine {
namespace {

// The pre-wrap rule keeps line breaks and repeated spaces in values visible, which HTML would
// otherwise collapse.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:2em;color:#222}"
    "table{border-collapse:collapse;margin-bottom:2em}"
    "th,td{border:1px solid #ccc;padding:4px 8px;text-align:left;white-space:pre-wrap}"
    "th{background:#f2f2f2}td.null{color:#999;font-style:italic}";

void table(std::string& out, const Sheet& sheet)
{
    out += "<table><thead><tr>";
    for (const auto& h : sheet.header)
        out += "<th>" + markupEscape(h) + "</th>";
    out += "</tr></thead><tbody>";
    for (const auto& row : sheet.rows) {
        out += "<tr>";
        // An absent cell shows a styled NULL, while an empty text gives an empty cell. The class
        // also separates it from a value that is the text NULL.
        for (const auto& cell : row)
            out += cell ? "<td>" + markupEscape(*cell) + "</td>" : "<td class=\"null\">NULL</td>";
        out += "</tr>";
    }
    out += "</tbody></table>\n";
}

} // namespace

std::string htmlReport(const ExportContent& content)
{
    const Comparison& run = content.run;
    const std::string pageTitle = markupEscape("Comparison of " + run.planName);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + pageTitle
        + "</title><style>" + kStyle + "</style></head><body>\n<h1>" + pageTitle + "</h1>\n";
    // The start time is left out when the run has none.
    out += "<p>" + markupEscape("Source " + run.sourceDatabase + ", target " + run.targetDatabase + ". State: "
                                + run.state + ".")
        + (run.startedAt ? " Started " + markupEscape(formatTimestamp(*run.startedAt)) + "." : "") + "</p>\n";
    out += "<p>" + markupEscape(std::to_string(run.missing) + " to insert, " + std::to_string(run.differing)
                                + " to update, " + std::to_string(run.extra) + " only in the target.")
        + "</p>\n<h2>Summary</h2>\n";
    table(out, summarySheet(content));
    for (const auto& section : content.sections) {
        const auto kept = static_cast<std::int64_t>(section.rows.size());
        std::string heading = section.table + ": " + std::string(title(section.kind));
        // With 100 rows kept of 250 found, the heading ends in "(the first 100 of 250)".
        if (kept < section.found)
            heading += " (the first " + std::to_string(kept) + " of " + std::to_string(section.found) + ")";
        out += "<h2>" + markupEscape(heading) + "</h2>\n";
        table(out, sectionSheet(section));
    }
    return out + "</body></html>\n";
}

} // namespace pindrel::engine
