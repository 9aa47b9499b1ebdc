/*
 * Turns the theme enumerations into card lists for QML, and a clicked card's raw value back into a
 * stored selection. The "value" strings in the lists are the same raw values the getters return
 * and the choose methods parse, so the current card can be found by comparing strings. No
 * selection is kept here: reads and writes both go through settings_, whose changed signal is
 * relayed as selectionChanged.
 */
#include "features/shell/appearance/AppearanceChoices.h"

#include "design/theme/Palette.h"

#include <QVariantMap>

namespace pindrel {

AppearanceChoices::AppearanceChoices(ThemeSettings& settings, QObject* parent) : QObject(parent), settings_(settings)
{
    // One signal serves all three properties, so a new accent also makes QML read appearance and
    // ambience again.
    connect(&settings_, &ThemeSettings::changed, this, &AppearanceChoices::selectionChanged);
}

QVariantList AppearanceChoices::accents()
{
    QVariantList list;
    // The empty subtitle keeps that key present in the entries of all three lists.
    for (const Accent a : allAccents)
        list.append(QVariantMap{{QStringLiteral("value"), rawValue(a)},
                                {QStringLiteral("title"), displayName(a)},
                                {QStringLiteral("subtitle"), QString()},
                                {QStringLiteral("tint"), tint(a)}});
    return list;
}

QVariantList AppearanceChoices::appearances()
{
    QVariantList list;
    for (const AppearancePreference p : allAppearancePreferences)
        list.append(QVariantMap{{QStringLiteral("value"), rawValue(p)},
                                {QStringLiteral("title"), displayName(p)},
                                {QStringLiteral("subtitle"), QString()}});
    return list;
}

QVariantList AppearanceChoices::ambiences()
{
    QVariantList list;
    for (const Ambience a : allAmbiences)
        list.append(QVariantMap{{QStringLiteral("value"), rawValue(a)},
                                {QStringLiteral("title"), displayName(a)},
                                {QStringLiteral("subtitle"), summary(a)}});
    return list;
}

QString AppearanceChoices::accent() const { return rawValue(selection().accent); }
QString AppearanceChoices::appearance() const { return rawValue(selection().appearance); }
QString AppearanceChoices::ambience() const { return rawValue(selection().ambience); }

void AppearanceChoices::chooseAccent(const QString& value)
{
    if (const auto a = fromRawValue<Accent>(value)) {
        // Edits a copy of the whole selection, because setSelection takes all the values together;
        // starting from a fresh ThemeSelection would lose the chosen appearance and ambience.
        ThemeSelection s = selection();
        s.accent = *a;
        settings_.setSelection(s);
    }
}

void AppearanceChoices::chooseAppearance(const QString& value)
{
    if (const auto p = fromRawValue<AppearancePreference>(value)) {
        ThemeSelection s = selection();
        s.appearance = *p;
        settings_.setSelection(s);
    }
}

void AppearanceChoices::chooseAmbience(const QString& value)
{
    if (const auto a = fromRawValue<Ambience>(value)) {
        ThemeSelection s = selection();
        s.ambience = *a;
        settings_.setSelection(s);
    }
}

} // namespace pindrel
