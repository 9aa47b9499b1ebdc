/*
 * Translates a status role into its colours from a given palette and into its lower-case name,
 * treating a value outside the enumerators as neutral in both.
 */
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
    // The palette stores no status set for the accent, so one is assembled in StatusColors order:
    // solid, soft, onSoft, border. The text shade is the ramp's onSurface, and the outline is
    // accentHairline.
    case StatusRole::accent:
        return {palette.accent.base, palette.accentSoft, palette.accent.onSurface, palette.accentHairline};
    }
    return palette.neutral;
}

QString rawName(StatusRole role)
{
    switch (role) {
    case StatusRole::ok: return QStringLiteral("ok");
    case StatusRole::warn: return QStringLiteral("warn");
    case StatusRole::danger: return QStringLiteral("danger");
    case StatusRole::info: return QStringLiteral("info");
    case StatusRole::neutral: return QStringLiteral("neutral");
    case StatusRole::accent: return QStringLiteral("accent");
    }
    return QStringLiteral("neutral");
}

} // namespace pindrel
