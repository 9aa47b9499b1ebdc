/*
 * Answers fixed questions about an export format from the enumerator alone, and turns text into a
 * format through the name table beside the enum.
 */
#include "records/exports/ExportFormat.h"

namespace pindrel {

std::string_view title(ExportFormat format)
{
    switch (format) {
    case ExportFormat::csv: return "CSV";
    case ExportFormat::tsv: return "TSV";
    case ExportFormat::xlsx: return "Excel";
    case ExportFormat::html: return "HTML report";
    case ExportFormat::json: return "JSON";
    }
    // Reached only by a value that is none of the enumerators, which gets empty text.
    return {};
}

std::string_view detail(ExportFormat format)
{
    switch (format) {
    case ExportFormat::csv: return "For a script";
    case ExportFormat::tsv: return "Tab separated";
    case ExportFormat::xlsx: return "One workbook, a sheet per table";
    case ExportFormat::html: return "A page to read or attach";
    case ExportFormat::json: return "For another program";
    }
    return {};
}

bool singleFile(ExportFormat format) { return format != ExportFormat::csv && format != ExportFormat::tsv; }

bool exact(ExportFormat format) { return format != ExportFormat::csv && format != ExportFormat::tsv; }

// The match is whole and case-sensitive: "csv" is found, "CSV" is not.
std::optional<ExportFormat> exportFormat(std::string_view text) { return json::fromText<ExportFormat>(text); }

} // namespace pindrel
