#include "features/shell/banners/BannerWords.h"

namespace pindrel {

QString BannerWords::engineDownDetail(const QVariant& startFailure) const
{
    // QML's undefined arrives as an invalid QVariant and its null as a null one; both mean no
    // failure.
    if (startFailure.isValid() && !startFailure.isNull())
        return startFailure.toString();
    return engineDownHint();
}

} // namespace pindrel
