/*
 * Picks the palette's panel colour for a container's elevation, with the plain panel for a value
 * outside the enumerators.
 */
#include "design/theme/SurfaceLevel.h"

namespace pindrel {

QColor fill(SurfaceLevel level, const Palette& palette)
{
    switch (level) {
    case SurfaceLevel::sunken: return palette.panelSunken;
    case SurfaceLevel::panel: return palette.panel;
    case SurfaceLevel::raised: return palette.panelRaised;
    }
    return palette.panel;
}

} // namespace pindrel
