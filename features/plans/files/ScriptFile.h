#pragma once
// Writes a SQL script the user chose a place for: UTF-8, atomically (a temporary file replaces the target
// in one step), replacing any file there.

#include <QString>
#include <QUrl>

#include <optional>
#include <string>

namespace pindrel {

/// None on success, else the system's description of the failure.
std::optional<QString> writeScriptFile(const QUrl& location, const std::string& text);

} // namespace pindrel
