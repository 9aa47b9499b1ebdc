#pragma once
// The resolved look every view reads: the selection it came from, its palette, metrics and type scale.

#include "design/theme/Metrics.h"
#include "design/theme/Palette.h"
#include "design/theme/ThemeSelection.h"
#include "design/theme/Typography.h"

#include <optional>

namespace pindrel {

struct Theme {
    ThemeSelection selection;
    Palette palette;
    Metrics metrics;
    Typography type;

    /// `appearance` alone decides light or dark; the selection's own preference is not consulted.
    Theme(const ThemeSelection& selection, Appearance appearance);

    /// The default selection in dark: what a view outside any provider sees.
    static const Theme& preview();

    Appearance appearance() const { return palette.appearance; }
    const AccentRamp& accent() const { return palette.accent; }

    friend bool operator==(const Theme&, const Theme&) = default;
};

/// The appearance in force: the system's for `system`, else the one asked for.
Appearance resolveAppearance(AppearancePreference preference, Appearance system);
/// The appearance the window is forced into; none when it follows the system.
std::optional<Appearance> forcedAppearance(AppearancePreference preference);

} // namespace pindrel
