// The Appearance screen's choices and the banner and frame texts.
#include "features/shell/appearance/AppearanceChoices.h"
#include "features/shell/banners/BannerWords.h"
#include "features/shell/root/ShellWords.h"

#include <QColor>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

// Reads one key from each map in the list. A missing key gives an empty string, so a renamed key
// shows up as a mismatch and the length stays the same.
QStringList values(const QVariantList& list, const char* key)
{
    QStringList out;
    for (const QVariant& v : list)
        out << v.toMap().value(key).toString();
    return out;
}

// Each member is built on the one above it, so their order matters. The temporary folder is new
// for every test, which therefore starts with nothing stored.
struct AppearanceFixture : ::testing::Test {
    QTemporaryDir dir;
    QSettings store{dir.filePath("settings.ini"), QSettings::IniFormat};
    ThemeSettings settings{store};
    AppearanceChoices choices{settings};
};

} // namespace

TEST(AppearanceChoicesLists, CardsInTheEnumerationsOrder)
{
    EXPECT_EQ(values(AppearanceChoices::accents(), "title"),
              (QStringList{"Violet", "Blue", "Cyan", "Emerald", "Amber", "Rose", "Slate"}));
    EXPECT_EQ(values(AppearanceChoices::appearances(), "title"), (QStringList{"Match System", "Light", "Dark"}));
    EXPECT_EQ(values(AppearanceChoices::ambiences(), "title"),
              (QStringList{"None", "Flare", "Aurora", "Nebula", "Blueprint"}));
    for (const QString& s : values(AppearanceChoices::ambiences(), "subtitle"))
        EXPECT_FALSE(s.isEmpty());
    // Each accent's swatch is its own tint, whatever the current accent.
    QSet<QString> tints;
    for (const QVariant& v : AppearanceChoices::accents())
        tints.insert(v.toMap().value("tint").value<QColor>().name());
    // The set merges equal colours, so a size of 7 means that all seven accents differ. Two
    // accents sharing a tint would give 6.
    EXPECT_EQ(tints.size(), 7);
}

TEST_F(AppearanceFixture, FirstLaunchMarksTheDefaultLook)
{
    EXPECT_EQ(choices.accent(), "violet");
    EXPECT_EQ(choices.appearance(), "system");
    EXPECT_EQ(choices.ambience(), "aurora");
}

TEST_F(AppearanceFixture, AClickChangesOneValueAndStoresIt)
{
    QSignalSpy changed(&choices, &AppearanceChoices::selectionChanged);
    choices.chooseAccent("emerald");
    choices.chooseAppearance("dark");
    EXPECT_EQ(choices.accent(), "emerald");
    EXPECT_EQ(choices.ambience(), "aurora");
    EXPECT_EQ(choices.appearance(), "dark");
    choices.chooseAmbience("grid"); // "Blueprint"
    const QString stored = store.value(ThemeSettings::key).toString();
    // The three choices are stored together as one JSON text under one key, so reading it back
    // also proves that a later choice kept the earlier ones.
    EXPECT_EQ(ThemeSelection::fromJSON(stored),
              (ThemeSelection{Accent::emerald, AppearancePreference::dark, Ambience::grid}));
    // A lower bound, one signal for each of the three choices; a choice may signal more than once.
    EXPECT_GE(changed.count(), 3);

    choices.chooseAccent("crimson"); // not an accent: nothing changes
    EXPECT_EQ(store.value(ThemeSettings::key).toString(), stored);

    store.remove(ThemeSettings::key); // removing the default brings the default look back
    // Nothing tells the settings about the removal, so this passes only because the value is read
    // from the store again when asked for.
    EXPECT_EQ(choices.accent(), "violet");
}

TEST(BannerTexts, OfferParagraphAndEngineDownLine)
{
    BannerWords t;
    EXPECT_EQ(t.offerText("The engine stops with the window."),
              "The engine stops with the window. Starting it at login also puts Pindrel in the system tray.");
    // An invalid variant means that no failure text is known and gives the general sentence. A
    // text is passed on as it is, line breaks included.
    EXPECT_EQ(t.engineDownDetail(QVariant()), "Connections cannot be reached or created until it starts.");
    EXPECT_EQ(t.engineDownDetail(QVariant(QStringLiteral("line one\nline two"))), "line one\nline two");
    EXPECT_EQ(BannerWords::devKeyStoreTitle(), "Development build \u2014 credentials are not in the keyring");
}

TEST(ShellTexts, PlaceholderTitleIsTheTitleUnchanged)
{
    ShellWords t;
    EXPECT_EQ(t.notBuiltYetTitle("Change Capture"), "Change Capture is not built yet");
    // One line break means that the body is exactly two lines.
    EXPECT_EQ(ShellWords::notBuiltYetBody().count('\n'), 1);
}
