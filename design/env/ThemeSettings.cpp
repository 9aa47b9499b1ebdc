/*
 * Keeps one text value in the settings store: reads fall back to the default selection's JSON, and
 * a write that would leave the same text ends before anything is stored or announced.
 */
#include "design/env/ThemeSettings.h"

namespace pindrel {

ThemeSettings::ThemeSettings(QSettings& store, QObject* parent) : QObject(parent), store_(store) {}

QString ThemeSettings::storedText() const
{
    const QVariant value = store_.value(QLatin1String(key));
    return value.isValid() ? value.toString() : ThemeSelection::defaultJSON();
}

ThemeSelection ThemeSettings::selection() const { return ThemeSelection::fromJSON(storedText()); }

void ThemeSettings::setSelection(const ThemeSelection& selection)
{
    const QString text = selection.json();
    if (store_.value(QLatin1String(key)).toString() == text)
        return;
    store_.setValue(QLatin1String(key), text);
    emit changed();
}

} // namespace pindrel
