/*
 * Folding goes through QString, so letters beyond ASCII match too; names equal byte for byte skip
 * it.
 */
#include "features/mapping/pairing/NameFolding.h"

#include <QString>

namespace pindrel {

std::string folded(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower().toStdString();
}

bool sameIgnoringCase(std::string_view a, std::string_view b) { return a == b || folded(a) == folded(b); }

} // namespace pindrel
