#pragma once
// Saves a file the user chose a place for, whole or not at all: a temporary file beside it takes the
// bytes and replaces the file in one step, and a failure is told by its cause ("No space left on
// device"), never as an unknown error.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace pindrel::platform {

/// None once the whole of `bytes` is on disk under `path`; else the system's description of the failure,
/// with `path` and any earlier file of that name left as they were.
std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes);

} // namespace pindrel::platform
