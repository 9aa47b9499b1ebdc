/*
 * Turns the look's enum values into the English text shown for them, one switch to a function. The
 * switches have no default, so a compiler that checks enums can warn when a value is added without
 * its text. The raw strings are kept apart in Look.h, so wording can change here without touching
 * them.
 */
#include "design/theme/Look.h"

namespace pindrel {

QString displayName(Accent accent)
{
    switch (accent) {
    case Accent::violet: return QStringLiteral("Violet");
    case Accent::blue: return QStringLiteral("Blue");
    case Accent::cyan: return QStringLiteral("Cyan");
    case Accent::emerald: return QStringLiteral("Emerald");
    case Accent::amber: return QStringLiteral("Amber");
    case Accent::rose: return QStringLiteral("Rose");
    case Accent::slate: return QStringLiteral("Slate");
    }
    // Reached only by a number that is no enumerator, such as one from a cast; the caller then
    // gets an empty string.
    return {};
}

QString displayName(AppearancePreference preference)
{
    switch (preference) {
    case AppearancePreference::system: return QStringLiteral("Match System");
    case AppearancePreference::light: return QStringLiteral("Light");
    case AppearancePreference::dark: return QStringLiteral("Dark");
    }
    return {};
}

QString displayName(Ambience ambience)
{
    switch (ambience) {
    case Ambience::none: return QStringLiteral("None");
    case Ambience::flare: return QStringLiteral("Flare");
    case Ambience::aurora: return QStringLiteral("Aurora");
    case Ambience::nebula: return QStringLiteral("Nebula");
    // The shown name differs from the raw value, which is "grid", so one cannot be derived from
    // the other.
    case Ambience::grid: return QStringLiteral("Blueprint");
    }
    return {};
}

QString summary(Ambience ambience)
{
    switch (ambience) {
    case Ambience::none: return QStringLiteral("Flat canvas.");
    case Ambience::flare: return QStringLiteral("A single bloom in the lower corner.");
    case Ambience::aurora: return QStringLiteral("A slow drift across the whole window.");
    case Ambience::nebula: return QStringLiteral("Opposing blooms, deeper contrast.");
    case Ambience::grid: return QStringLiteral("Measured grid beneath a corner bloom.");
    }
    return {};
}

} // namespace pindrel
