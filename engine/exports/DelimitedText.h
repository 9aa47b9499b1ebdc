#pragma once
// CSV (RFC 4180) and TSV text of a sheet. Neither can tell an absent value from an empty text, so an
// absent value is written as \N.

#include "engine/exports/ExportContent.h"

#include <string>

namespace pindrel::engine {

/// Lines end in CRLF; a field holding a comma, a quote, CR or LF (or exactly \N) is quoted, quotes doubled.
std::string csvText(const Sheet& sheet);

/// Lines end in LF; backslash, tab, CR and LF inside a field are written \\, \t, \r and \n.
std::string tsvText(const Sheet& sheet);

} // namespace pindrel::engine
