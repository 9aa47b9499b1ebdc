/*
 * Fixes the numbers of the design scales: spacing and sizes, font sizes with weights and families,
 * and the brand orange. It also checks the fonts as Qt resolves them, measuring text to show that
 * the numeric face has digits of equal width while the body face does not. Every theme must carry
 * the same standard scales, whatever its accent or appearance.
 */
#include "design/theme/Brand.h"
#include "design/theme/TabularFace.h"
#include "design/theme/Theme.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace pindrel;

TEST(Metrics, StandardScale)
{
    const Metrics& m = Metrics::standard();
    // Expected and actual values are paired by position, 18 in each list, so a new metric needs an
    // entry at the same place in both. A failure prints only the index: field 8, for example, is
    // radiusSmall.
    const double expected[] = {2, 4, 6, 8, 12, 16, 24, 32, 5, 8, 12, 16, 30, 24, 28, 28, 22, 1};
    const double actual[] = {m.space1,       m.space2,        m.space3,       m.space4,        m.space5,
                             m.space6,       m.space7,        m.space8,       m.radiusSmall,   m.radiusMedium,
                             m.radiusLarge,  m.radiusXLarge,  m.rowHeight,    m.rowHeightCompact,
                             m.headerHeight, m.controlHeight, m.controlHeightSmall, m.hairline};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "field " << i;
}

TEST(Typography, StandardSizesWeightsAndFaces)
{
    const Typography& t = Typography::standard();
    struct Case {
        QFont font;
        double points;
        QFont::Weight weight;
        QString family;
    };
    const Case cases[] = {
        {t.title, 21, QFont::DemiBold, uiFamily()},      {t.heading, 13, QFont::DemiBold, uiFamily()},
        {t.bodyStrong, 12, QFont::Medium, uiFamily()},   {t.body, 12, QFont::Normal, uiFamily()},
        {t.caption, 11, QFont::Normal, uiFamily()},      {t.micro, 10, QFont::Medium, uiFamily()},
        {t.eyebrow, 9.5, QFont::DemiBold, uiFamily()},   {t.mono, 11.5, QFont::Normal, monoFamily()},
        {t.monoSmall, 10, QFont::Normal, monoFamily()},  {t.numeric, 12, QFont::Normal, numericFamily()},
        {t.numericLarge, 19, QFont::DemiBold, numericFamily()},
    };
    for (const Case& c : cases) {
        // Sizes such as 9.5 and 11.5 are fractional and are compared with a tiny tolerance.
        EXPECT_NEAR(designPoints(c.font), c.points, 1e-9) << c.family.toStdString();
        EXPECT_EQ(c.font.weight(), c.weight) << c.points;
        EXPECT_EQ(c.font.family(), c.family);
    }
    // QFont only repeats the family that was asked for, while QFontInfo names the one Qt really
    // found. These lines therefore fail if a substitute is used.
    EXPECT_EQ(QFontInfo(t.body).family(), "Inter");
    EXPECT_EQ(QFontInfo(t.mono).family(), "JetBrains Mono");
}

TEST(Typography, NumericDigitsShareOneWidthWhileLettersStayProportional)
{
    const Typography& t = Typography::standard();
    EXPECT_EQ(QFontInfo(t.numeric).family(), "Intab");
    for (const QFont& font : {QFont(t.numeric), QFont(t.numericLarge)}) {
        const QFontMetricsF m(font);
        // Ones are narrow and eights wide in a proportional face, so equal widths show tabular
        // digits. The letters i and W must still differ, or the face would simply be monospaced.
        EXPECT_DOUBLE_EQ(m.horizontalAdvance("1111"), m.horizontalAdvance("8888"));
        EXPECT_NE(m.horizontalAdvance("iiii"), m.horizontalAdvance("WWWW"));
    }
    // The plain interface face is proportional: the copy is what makes the difference.
    const QFontMetricsF body(t.body);
    EXPECT_NE(body.horizontalAdvance("1111"), body.horizontalAdvance("8888"));
}

TEST(Typography, TabularCopyRefusesWhatIsNotAFont)
{
    EXPECT_TRUE(makeTabularFace(QByteArray()).isEmpty());
    // Bytes that are present but do not form a font give an empty result, just like no bytes.
    EXPECT_TRUE(makeTabularFace(QByteArray(64, 'x')).isEmpty());
}

TEST(Typography, EveryThemeCarriesTheStandardScales)
{
    for (Accent a : allAccents)
        for (Appearance appearance : allAppearances) {
            const Theme theme({a, AppearancePreference::system, Ambience::none}, appearance);
            EXPECT_EQ(theme.metrics, Metrics::standard());
            EXPECT_EQ(theme.type, Typography::standard());
        }
}

TEST(Typography, EyebrowIsTrackedCapitals)
{
    const QFont f = eyebrowFont(Typography::standard());
    EXPECT_EQ(f.capitalization(), QFont::AllUppercase);
    // With absolute spacing the value below is a distance in pixels, not a percentage.
    EXPECT_EQ(f.letterSpacingType(), QFont::AbsoluteSpacing);
    // Qt keeps letter spacing in 1/64 pixel steps.
    EXPECT_NEAR(f.letterSpacing(), 0.8, 1.0 / 64);
    EXPECT_NEAR(designPoints(f), 9.5, 1e-9);
}

TEST(Brand, Orange)
{
    EXPECT_EQ(Brand::orange(), QColor(254, 99, 2));
}
