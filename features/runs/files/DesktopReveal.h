#pragma once
// The screens' way to show a file in the file manager: ShowItems on the session bus, else the desktop's
// handler opens the file's folder (a folder, never the file).

#include "platform/files/FileReveal.h"

#include <memory>

namespace pindrel {

std::unique_ptr<platform::FileManagerReveal> desktopReveal();

} // namespace pindrel
