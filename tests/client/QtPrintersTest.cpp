#include <gtest/gtest.h>

// What a failed comparison of Qt's text types prints.
TEST(QtPrinters, TextListsAndAddressesPrintAsText)
{
    EXPECT_EQ(testing::PrintToString(QStringLiteral("naïve ok")), "\"naïve ok\"");
    EXPECT_EQ(testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}), "{\"a\", \"b\"}");
    EXPECT_EQ(testing::PrintToString(QUrl(QStringLiteral("qrc:/Pindrel/Plans/PlansScreen.qml"))),
              "qrc:/Pindrel/Plans/PlansScreen.qml");
}
