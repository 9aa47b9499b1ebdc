#include "design/theme/StatusRole.h"

namespace pindrel {

StatusColors colors(StatusRole role, const Palette& palette)
{
    switch (role) {
    case StatusRole::ok: return palette.ok;
    case StatusRole::warn: return palette.warn;
    case StatusRole::danger: return palette.danger;
    case StatusRole::info: return palette.info;
    case StatusRole::neutral: return palette.neutral;
    case StatusRole::accent:
        return {palette.accent.base, palette.accentSoft, palette.accent.onSurface, palette.accentHairline};
    }
    return palette.neutral;
}

} // namespace pindrel
