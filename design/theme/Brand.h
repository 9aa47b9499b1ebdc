#pragma once
// The one colour that does not follow the accent.

#include <QColor>

namespace pindrel::Brand {

/// #FE6302.
const QColor& orange();

} // namespace pindrel::Brand
