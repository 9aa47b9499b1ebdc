#pragma once
// A side's schema as a script file: the name the save panel proposes, where it proposes it, and the write.

#include <QString>
#include <QUrl>

#include <optional>
#include <string>

namespace pindrel {

/// "<database>-schema.sql". A "/" in the name becomes "_", so the proposal stays one file name.
QString proposedSchemaFileName(const QString& database);

/// The proposed file in the user's documents folder, else in the home folder.
QUrl proposedSchemaLocation(const QString& fileName);

/// Writes `text` byte for byte to `location`, atomically (the file appears whole or not at all), replacing
/// a file of that name. None on success, else why it failed.
std::optional<QString> writeSchemaFile(const QUrl& location, const std::string& text);

} // namespace pindrel
