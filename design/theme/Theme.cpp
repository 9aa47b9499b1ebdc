/*
 * Assembles a theme from a selection and an already decided appearance, and works out that
 * appearance from the user's preference and the system's. Callers resolve the appearance first,
 * then construct the theme with it; only the accent of the selection affects the palette.
 */
#include "design/theme/Theme.h"

namespace pindrel {

Theme::Theme(const ThemeSelection& selection_, Appearance appearance)
    : selection(selection_),
      palette(Palette::resolve(selection_.accent, appearance)),
      metrics(Metrics::standard()),
      type(Typography::standard())
{
}

const Theme& Theme::preview()
{
    static const Theme theme(ThemeSelection::defaultSelection(), Appearance::dark);
    return theme;
}

Appearance resolveAppearance(AppearancePreference preference, Appearance system)
{
    switch (preference) {
    case AppearancePreference::system: return system;
    case AppearancePreference::light: return Appearance::light;
    case AppearancePreference::dark: return Appearance::dark;
    }
    return system;
}

std::optional<Appearance> forcedAppearance(AppearancePreference preference)
{
    if (preference == AppearancePreference::system)
        return std::nullopt;
    // The light argument is a mere filler: the system preference, the one case that would return
    // it, has left above.
    return resolveAppearance(preference, Appearance::light);
}

} // namespace pindrel
