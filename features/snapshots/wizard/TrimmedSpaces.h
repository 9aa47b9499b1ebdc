#pragma once

#include <QString>

namespace pindrel {

/// Space separators and the tab, at both ends; line breaks stay.
QString trimmedSpaces(const QString& text);

} // namespace pindrel
