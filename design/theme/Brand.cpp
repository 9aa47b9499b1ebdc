/*
 * Builds one fixed orange on the first call; later calls share it.
 */
#include "design/theme/Brand.h"

namespace pindrel::Brand {

const QColor& orange()
{
    static const QColor color(254, 99, 2);
    return color;
}

} // namespace pindrel::Brand
