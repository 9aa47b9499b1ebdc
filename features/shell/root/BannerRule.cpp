/*
 * Reduces four independent conditions to a single banner by testing them in order of precedence.
 */
#include "features/shell/root/BannerRule.h"

namespace pindrel {

Banner pickBanner(bool unreachable, const std::optional<QString>& staleEngine,
                  const std::optional<QString>& unattendedGap, bool usingDevelopmentKeyStore)
{
    if (unreachable)
        return Banner::engineDown;
    // Presence alone decides here and for the gap below: an optional holding an empty string still
    // selects its banner.
    if (staleEngine)
        return Banner::staleEngine;
    if (unattendedGap)
        return Banner::unattendedOffer;
    if (usingDevelopmentKeyStore)
        return Banner::developmentKeyStore;
    return Banner::none;
}

} // namespace pindrel
