#pragma once
// A zip archive whose entries are stored uncompressed.

#include <string>
#include <utility>
#include <vector>

namespace pindrel::engine {

/// The bytes of an archive holding the entries (name, content) in order.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace pindrel::engine
