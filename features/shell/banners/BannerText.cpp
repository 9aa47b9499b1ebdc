/*
 * Picks the engine-down banner's detail line: the start failure's own text, else the hint.
 */
#include "features/shell/banners/BannerText.h"

namespace pindrel {

QString BannerText::engineDownDetail(const QVariant& startFailure) const
{
    if (startFailure.isValid() && !startFailure.isNull())
        return startFailure.toString();
    return engineDownHint();
}

} // namespace pindrel
