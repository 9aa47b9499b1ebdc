/*
 * Ties each enum to its raw strings and lists its values for callers that go through them all.
 * rawValue and fromRawValue convert by way of the json helpers, and the EnumNames specialisations
 * at the end hold the pairs of value and string. A new value has to be added in step to its enum,
 * its list and its pairs, and to the switches behind displayName and summary where the enum has
 * them.
 */
#pragma once
// The four small choices the look is made of, with their stored raw strings and shown names.

#include "records/json/JsonRead.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace pindrel {

enum class Accent { violet, blue, cyan, emerald, amber, rose, slate };
enum class AppearancePreference { system, light, dark };
// Has no system value, unlike the preference: it can only say light or dark.
enum class Appearance { light, dark };
enum class Ambience { none, flare, aurora, nebula, grid };

// The type and count are deduced from the list, so a value left out here still compiles and is
// simply missed by loops over it.
inline constexpr std::array allAccents{Accent::violet, Accent::blue,  Accent::cyan, Accent::emerald,
                                       Accent::amber,  Accent::rose, Accent::slate};
inline constexpr std::array allAppearancePreferences{AppearancePreference::system, AppearancePreference::light,
                                                     AppearancePreference::dark};
inline constexpr std::array allAppearances{Appearance::light, Appearance::dark};
inline constexpr std::array allAmbiences{Ambience::none, Ambience::flare, Ambience::aurora, Ambience::nebula,
                                         Ambience::grid};

/// The raw value; also the accent's and the ambience's identifier.
template <json::WireEnum E>
QString rawValue(E value)
{
    // The length is passed along because a string_view need not end in a zero. Latin-1 suits the
    // names below, which are plain ASCII.
    const std::string_view text = json::toText(value);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

/// Exact, case-sensitive match of a raw value; anything else gives no value.
template <json::WireEnum E>
std::optional<E> fromRawValue(const QString& text)
{
    return json::fromText<E>(text.toStdString());
}

QString displayName(Accent accent);
QString displayName(AppearancePreference preference);
QString displayName(Ambience ambience);
QString summary(Ambience ambience);

} // namespace pindrel

// The count is written out: a pair too many fails to compile, but one too few leaves a last entry
// of violet with an empty string.
template <>
struct pindrel::json::EnumNames<pindrel::Accent> {
    static constexpr std::array<std::pair<Accent, std::string_view>, 7> names{{
        {Accent::violet, "violet"}, {Accent::blue, "blue"}, {Accent::cyan, "cyan"}, {Accent::emerald, "emerald"},
        {Accent::amber, "amber"}, {Accent::rose, "rose"}, {Accent::slate, "slate"}}};
};

template <>
struct pindrel::json::EnumNames<pindrel::AppearancePreference> {
    static constexpr std::array<std::pair<AppearancePreference, std::string_view>, 3> names{{
        {AppearancePreference::system, "system"}, {AppearancePreference::light, "light"},
        {AppearancePreference::dark, "dark"}}};
};

// Shares "light" and "dark" with the preference above, but "system" is not among its names.
template <>
struct pindrel::json::EnumNames<pindrel::Appearance> {
    static constexpr std::array<std::pair<Appearance, std::string_view>, 2> names{{
        {Appearance::light, "light"}, {Appearance::dark, "dark"}}};
};

template <>
struct pindrel::json::EnumNames<pindrel::Ambience> {
    static constexpr std::array<std::pair<Ambience, std::string_view>, 5> names{{
        {Ambience::none, "none"}, {Ambience::flare, "flare"}, {Ambience::aurora, "aurora"},
        {Ambience::nebula, "nebula"}, {Ambience::grid, "grid"}}};
};
