#pragma once
// The user's look: the only stored piece of it, kept as a JSON text under "theme.selection".

#include "design/theme/Look.h"

#include <QString>

namespace pindrel {

struct ThemeSelection {
    Accent accent = Accent::violet;
    AppearancePreference appearance = AppearancePreference::system;
    Ambience ambience = Ambience::aurora;

    /// Violet, follow the system, aurora.
    static ThemeSelection defaultSelection() { return {}; }
    /// The `json` of the default selection, computed once.
    static const QString& defaultJSON();

    /// Compact JSON object of the three raw values; "{}" if it cannot be written.
    QString json() const;
    /// Any text that is not a complete, valid selection reads as the default selection as a whole.
    static ThemeSelection fromJSON(const QString& text);

    friend bool operator==(const ThemeSelection&, const ThemeSelection&) = default;
};

} // namespace pindrel
