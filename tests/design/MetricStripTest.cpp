// A row of figures followed once a second: a fresh list of as many figures keeps its cells, and only the
// texts that read otherwise are set again.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

QVariantList figures(std::initializer_list<std::pair<const char*, const char*>> items)
{
    QVariantList out;
    for (const auto& [value, label] : items)
        out.push_back(QVariantMap{{QStringLiteral("value"), QString::fromUtf8(value)}, {QStringLiteral("label"), QString::fromUtf8(label)}});
    return out;
}

TEST(MetricStrip, AFreshListOfAsManyFiguresKeepsTheCellsAndSetsOnlyTheTextsThatMoved)
{
    QmlFixture fixture;
    QQuickItem* strip = fixture.load("import QtQuick\nimport Pindrel.Design\nMetricStrip {}\n", QSize(600, 80));
    strip->setProperty("metrics", figures({{"1,200", "Rows copied"}, {"3 of 9", "Tables done"}}));
    fixture.settledGrab();
    QQuickItem* rows = findVisibleText(strip, QStringLiteral("1,200"));
    QQuickItem* tables = findVisibleText(strip, QStringLiteral("3 of 9"));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(tables, nullptr);
    QSignalSpy rowsSet(rows, SIGNAL(textChanged(QString)));
    QSignalSpy tablesSet(tables, SIGNAL(textChanged(QString)));

    strip->setProperty("metrics", figures({{"2,400", "Rows copied"}, {"3 of 9", "Tables done"}}));
    fixture.settledGrab();
    EXPECT_EQ(findVisibleText(strip, QStringLiteral("2,400")), rows);
    EXPECT_EQ(findVisibleText(strip, QStringLiteral("3 of 9")), tables);
    EXPECT_EQ(rowsSet.count(), 1);
    EXPECT_EQ(tablesSet.count(), 0);

    // A list of another length is laid out anew.
    strip->setProperty("metrics", figures({{"7", "Errors"}}));
    fixture.settledGrab();
    EXPECT_NE(findVisibleText(strip, QStringLiteral("7")), nullptr);
    EXPECT_EQ(findVisibleText(strip, QStringLiteral("3 of 9")), nullptr);
}

} // namespace
} // namespace pindrel::test
