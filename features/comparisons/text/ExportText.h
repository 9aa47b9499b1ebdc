#pragma once
// How the export sheet words its state: the folder not yet chosen and what a format cannot hold or splits.

#include "records/exports/ExportFormat.h"

#include <QString>

namespace pindrel::comparetext {

QString noFolderChosen();
/// Why a format cannot tell an empty value from an absent one.
QString formatWarning(ExportFormat format);
/// Why a format writes one file per table and kind.
QString contentsNote(ExportFormat format);

} // namespace pindrel::comparetext
