#pragma once

#include "records/json/JsonRead.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace pindrel {

/// The file format of an export; its wire text is only ever sent.
enum class ExportFormat { csv, tsv, xlsx, html, json };

/// Every format, in the order the export sheet lists them.
inline constexpr std::array<ExportFormat, 5> kExportFormats{ExportFormat::csv, ExportFormat::tsv, ExportFormat::xlsx,
                                                          ExportFormat::html, ExportFormat::json};

std::string_view title(ExportFormat format);
std::string_view detail(ExportFormat format);
/// The export is one file (otherwise one file per table and kind when rows are included).
bool singleFile(ExportFormat format);
/// The format tells an empty value from an absent one (otherwise absent is written as \N).
bool exact(ExportFormat format);
/// The format whose wire text is exactly `text`.
std::optional<ExportFormat> exportFormat(std::string_view text);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::ExportFormat> {
    static constexpr std::array<std::pair<ExportFormat, std::string_view>, 5> names{{
        {ExportFormat::csv, "csv"},
        {ExportFormat::tsv, "tsv"},
        {ExportFormat::xlsx, "xlsx"},
        {ExportFormat::html, "html"},
        {ExportFormat::json, "json"},
    }};
};
