/*
 * Checks how the look on screen follows from two inputs, the user's stored selection and the
 * system's appearance. The first tests call the plain resolving functions; the fixture tests bind
 * a ThemeProvider to both sources, change one of them, and read back colours, forcing and signal
 * counts. A forced light or dark wins over the system, and the system shows through only while the
 * preference is system. The last test covers how desktop portal values and palette lightness map
 * to an appearance.
 */
#include "design/env/SystemAppearance.h"
#include "design/env/ThemeProvider.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;

TEST(ThemeResolution, AppearanceAndForcing)
{
    EXPECT_EQ(resolveAppearance(AppearancePreference::system, Appearance::dark), Appearance::dark);
    EXPECT_EQ(resolveAppearance(AppearancePreference::light, Appearance::dark), Appearance::light);
    EXPECT_EQ(resolveAppearance(AppearancePreference::dark, Appearance::light), Appearance::dark);
    // An empty result means nothing is forced, which is not the same as resolving to the system's
    // current appearance.
    EXPECT_EQ(forcedAppearance(AppearancePreference::system), std::nullopt);
    EXPECT_EQ(forcedAppearance(AppearancePreference::light), Appearance::light);
    EXPECT_EQ(forcedAppearance(AppearancePreference::dark), Appearance::dark);
}

TEST(ThemeResolution, PreviewIsVioletDarkAurora)
{
    const Theme& preview = Theme::preview();
    EXPECT_EQ(preview.selection, ThemeSelection::defaultSelection());
    EXPECT_EQ(preview.appearance(), Appearance::dark);
    EXPECT_EQ(preview.accent().base, QColor(124, 92, 255));
    // A provider that was never bound already has a usable theme, the preview one.
    ThemeProvider unbound;
    EXPECT_EQ(unbound.theme(), preview);
}

// Member order matters: the store needs the directory's path, and the settings need the store.
// Destruction runs backwards, so the provider goes before the settings and the system object it
// was bound to.
class ThemeProviderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QSettings store{dir.filePath("settings.ini"), QSettings::IniFormat};
    ThemeSettings settings{store};
    SystemAppearance system;
    ThemeProvider provider;
};

TEST_F(ThemeProviderTest, FollowsTheSystemUnlessTheUserForcesAnAppearance)
{
    system.setAppearance(Appearance::dark);
    provider.bind(&settings, &system);
    QSignalSpy changed(&provider, &ThemeProvider::themeChanged);

    EXPECT_TRUE(provider.dark());
    EXPECT_EQ(provider.forcedAppearance(), std::nullopt);
    EXPECT_EQ(provider.controlTint(), QColor(124, 92, 255));

    settings.setSelection({Accent::violet, AppearancePreference::light, Ambience::aurora});
    EXPECT_FALSE(provider.dark());
    EXPECT_EQ(provider.forcedAppearance(), Appearance::light);
    // The same violet accent has a different tint in light than in dark.
    EXPECT_EQ(provider.controlTint(), QColor(109, 74, 255));

    system.setAppearance(Appearance::light);
    settings.setSelection({Accent::violet, AppearancePreference::system, Ambience::aurora});
    EXPECT_FALSE(provider.dark());
    system.setAppearance(Appearance::dark);
    EXPECT_TRUE(provider.dark());
    EXPECT_EQ(provider.forcedAppearance(), std::nullopt);
    // Three steps alter the outcome: forcing light, going back to system, and the system turning
    // dark. The system turning light while light is forced changes nothing visible, so the count
    // is only a lower bound.
    EXPECT_GE(changed.count(), 3);
}

TEST_F(ThemeProviderTest, SameLookDifferingOnlyInForcingStillTellsTheWindow)
{
    system.setAppearance(Appearance::dark);
    provider.bind(&settings, &system);
    const Palette before = provider.palette();
    QSignalSpy changed(&provider, &ThemeProvider::themeChanged);
    // The system is already dark, so forcing dark leaves the palette alone. Only the forced
    // appearance goes from none to dark, and that alone must raise the signal once.
    settings.setSelection({Accent::violet, AppearancePreference::dark, Ambience::aurora});
    EXPECT_EQ(provider.palette(), before);
    EXPECT_EQ(provider.forcedAppearanceName(), "dark");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ThemeProviderTest, ChangingOnlyTheAmbienceKeepsEveryColour)
{
    provider.bind(&settings, &system);
    const Palette before = provider.palette();
    settings.setSelection({Accent::violet, AppearancePreference::system, Ambience::grid});
    EXPECT_EQ(provider.palette(), before);
    EXPECT_EQ(provider.ambience(), "grid");
}

TEST_F(ThemeProviderTest, ReduceMotionFollowsTheSystem)
{
    provider.bind(&settings, &system);
    QSignalSpy spy(&provider, &ThemeProvider::reduceMotionChanged);
    system.setReduceMotion(true);
    EXPECT_TRUE(provider.reduceMotion());
    EXPECT_EQ(spy.count(), 1);
}

TEST(DesktopPortal, ColorSchemeValuesAndPaletteFallback)
{
    EXPECT_EQ(DesktopPortalAppearance::fromColorScheme(1), Appearance::dark);
    EXPECT_EQ(DesktopPortalAppearance::fromColorScheme(2), Appearance::light);
    EXPECT_EQ(DesktopPortalAppearance::fromColorScheme(0), std::nullopt);
    EXPECT_EQ(DesktopPortalAppearance::fromPaletteLightness(30), Appearance::dark);
    EXPECT_EQ(DesktopPortalAppearance::fromPaletteLightness(240), Appearance::light);
    // Without a portal on the bus it falls back to the palette at once, without waiting.
    DesktopPortalAppearance portal;
    EXPECT_EQ(portal.appearance(), DesktopPortalAppearance::fromPaletteLightness(
                                       QGuiApplication::palette().color(QPalette::Window).lightness()));
}
