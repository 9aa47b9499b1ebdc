#pragma once
// A minimal Office Open XML workbook: one worksheet per sheet, texts inline, in a stored zip.

#include "engine/exports/ExportContent.h"

#include <string>
#include <vector>

namespace pindrel::engine {

/// An absent cell is left out, so it stays distinct from an empty text.
std::string xlsxWorkbook(const std::vector<Sheet>& sheets);

/// A worksheet name Excel accepts: no []:*?/\, at most 31 characters, not empty, unlike every name in `taken`.
std::string worksheetName(const std::string& wanted, const std::vector<std::string>& taken);

} // namespace pindrel::engine
