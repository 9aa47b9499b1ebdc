#pragma once
// Writes the whole buffer to a file descriptor, across short writes and interrupted calls.

#include <string>

namespace pindrel::engine {

/// False with errno set when the write fails (EIO for a write that makes no progress).
bool writeAll(int fd, const std::string& bytes);

} // namespace pindrel::engine
