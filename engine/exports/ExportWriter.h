#pragma once
// Writing an export's files into a folder in one format.

#include "engine/exports/ExportContent.h"

#include "records/exports/ExportFormat.h"
#include "records/exports/ExportResult.h"

#include <filesystem>

namespace pindrel::engine {

/// Writes the files (0600) into `folder`, which exists, all of them whole or none (see `WholeFiles`); a
/// file that cannot be written fails with 500.
ExportResult writeExport(const ExportContent& content, const std::filesystem::path& folder, ExportFormat format);

} // namespace pindrel::engine
