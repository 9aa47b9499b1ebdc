/*
 * Pins down the text form of a theme selection and how it is stored. The enumerations supply the
 * raw values, ThemeSelection writes them as JSON and reads them back, and ThemeSettings keeps that
 * JSON in a QSettings store and signals changes. Reading is all or nothing: text that does not
 * give all three parts correctly yields the whole default selection, not a mixture.
 */
#include "design/env/ThemeSettings.h"
#include "design/theme/ThemeSelection.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;

TEST(LookEnumerations, CasesRawValuesAndNamesInDeclarationOrder)
{
    QStringList accents, ambiences, ambienceNames;
    for (Accent a : allAccents)
        accents << rawValue(a);
    for (Ambience a : allAmbiences) {
        ambiences << rawValue(a);
        ambienceNames << displayName(a);
    }
    EXPECT_EQ(accents, QStringList({"violet", "blue", "cyan", "emerald", "amber", "rose", "slate"}));
    EXPECT_EQ(ambiences, QStringList({"none", "flare", "aurora", "nebula", "grid"}));
    // Display names are separate from raw values: grid is shown as Blueprint, and only the raw
    // value is accepted when reading.
    EXPECT_EQ(ambienceNames, QStringList({"None", "Flare", "Aurora", "Nebula", "Blueprint"}));
    EXPECT_EQ(displayName(AppearancePreference::system), "Match System");
    EXPECT_EQ(summary(Ambience::grid), "Measured grid beneath a corner bloom.");
    // Matching is exact, so neither a capital letter nor a leading space is forgiven.
    EXPECT_EQ(fromRawValue<Accent>("Violet"), std::nullopt);
    EXPECT_EQ(fromRawValue<Accent>(" violet"), std::nullopt);
    EXPECT_EQ(fromRawValue<Ambience>("grid"), Ambience::grid);
}

TEST(ThemeSelectionJson, WritesCompactObjectOfRawValues)
{
    EXPECT_EQ(ThemeSelection::defaultJSON(), R"({"accent":"violet","appearance":"system","ambience":"aurora"})");
    const ThemeSelection s{Accent::rose, AppearancePreference::dark, Ambience::grid};
    EXPECT_EQ(s.json(), R"({"accent":"rose","appearance":"dark","ambience":"grid"})");
}

TEST(ThemeSelectionJson, EveryTextThatIsNotACompleteSelectionReadsAsTheDefault)
{
    // The cases go from text that is no object at all, through wrong case, stray space, a missing
    // key, a display name, null and a number, to a missing closing brace and a lone surrogate.
    // Several hold a valid rose accent, which must not survive on its own.
    const QString cases[] = {
        "",
        "{}",
        "not json",
        "[]",
        "\"violet\"",
        R"({"accent":"Violet","appearance":"dark","ambience":"none"})",
        R"({"accent":" violet","appearance":"dark","ambience":"none"})",
        R"({"accent":"rose","appearance":"dark"})",
        R"({"accent":"rose","appearance":"dark","ambience":"Blueprint"})",
        R"({"accent":"rose","appearance":"dark","ambience":null})",
        R"({"accent":"rose","appearance":1,"ambience":"none"})",
        R"({"accent":"rose","appearance":"dark","ambience":"none")",
        QString::fromUtf16(u"{\"accent\":\"rose\xD800\"}"),
    };
    for (const QString& text : cases)
        EXPECT_EQ(ThemeSelection::fromJSON(text), ThemeSelection::defaultSelection()) << text.toStdString();
}

TEST(ThemeSelectionJson, ExtraKeysAndKeyOrderDoNotMatter)
{
    const ThemeSelection expected{Accent::cyan, AppearancePreference::light, Ambience::grid};
    EXPECT_EQ(ThemeSelection::fromJSON(R"( { "ambience" : "grid", "extra": [1], "appearance":"light", "accent":"cyan" } )"),
              expected);
}

TEST(ThemeSelectionJson, EverySelectionReadsBackAsItself)
{
    // Goes through every combination, so a value added to one of the lists is covered without
    // touching this test.
    for (Accent accent : allAccents)
        for (AppearancePreference appearance : allAppearancePreferences)
            for (Ambience ambience : allAmbiences) {
                const ThemeSelection s{accent, appearance, ambience};
                EXPECT_EQ(ThemeSelection::fromJSON(s.json()), s) << s.json().toStdString();
            }
}

TEST(ThemeSettingsStore, ReadsTheDefaultWhenAbsentAndTellsViewsOfChanges)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
    ThemeSettings settings(store);
    QSignalSpy changed(&settings, &ThemeSettings::changed);

    EXPECT_EQ(settings.storedText(), ThemeSelection::defaultJSON());
    EXPECT_EQ(settings.selection(), ThemeSelection::defaultSelection());

    const ThemeSelection chosen{Accent::amber, AppearancePreference::light, Ambience::nebula};
    settings.setSelection(chosen);
    // Setting the same selection again must stay silent, so the two calls give one signal.
    settings.setSelection(chosen);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.value("theme.selection").toString(), chosen.json());
    EXPECT_EQ(settings.selection(), chosen);

    // Writes behind the settings object's back. The next read sees the new text, so the selection
    // is not served from an older copy, and amber alone is incomplete and gives the default.
    store.setValue("theme.selection", R"({"accent":"amber"})");
    EXPECT_EQ(settings.selection(), ThemeSelection::defaultSelection());
}
