#pragma once
// Reveals a file in the desktop's file manager (org.freedesktop.FileManager1 ShowItems).

#include <string>

namespace pindrel::platform {

/// Asks the file manager over the session bus to show the file selected; false when no file manager
/// answered (the caller then opens the folder). Blocks on the bus for at most a few seconds.
bool showItemInFileManager(const std::string& path);

} // namespace pindrel::platform
