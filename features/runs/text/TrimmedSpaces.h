#pragma once

#include <QString>

namespace pindrel {

/// Space separators and the tab off both ends, as names and typed confirmations are read; line breaks stay.
QString trimmedSpaces(const QString& text);

} // namespace pindrel
