/*
 * Words the export sheet's notes around the format's own title, which formatTitle converts for
 * both of them. Neither note tests the format, so the caller decides when one applies.
 */
#include "ExportText.h"

#include <string_view>

namespace pindrel::comparetext {
namespace {

QString formatTitle(ExportFormat format)
{
    const std::string_view name = title(format);
    // The size is passed because a string_view need not end in a null character.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QString noFolderChosen() { return QStringLiteral("No folder chosen yet"); }

QString formatWarning(ExportFormat format)
{
    // The doubled backslash shows as a single one, \N.
    return QStringLiteral("A database value can be empty or absent, and ") + formatTitle(format)
        + QStringLiteral(" has no way to tell those apart. Pindrel writes an absent value as \\N — the convention "
                         "MySQL and PostgreSQL use themselves — so an empty cell means an empty string. Choose HTML "
                         "or JSON if you need them exact.");
}

QString contentsNote(ExportFormat format)
{
    return formatTitle(format)
        + QStringLiteral(" gets one file per table and kind, because each has different columns and one file whose "
                         "columns change halfway down is not readable by anything.");
}

} // namespace pindrel::comparetext
