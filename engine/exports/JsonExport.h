#pragma once
// A comparison export as JSON for another program: the run with its tables, then the kept differences.

#include "engine/exports/ExportContent.h"

#include <string>

namespace pindrel::engine {

std::string jsonExport(const ExportContent& content);

} // namespace pindrel::engine
