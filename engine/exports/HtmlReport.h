#pragma once
// A self-contained HTML page of a comparison export: every cell escaped.

#include "engine/exports/ExportContent.h"

#include <string>

namespace pindrel::engine {

std::string htmlReport(const ExportContent& content);

} // namespace pindrel::engine
