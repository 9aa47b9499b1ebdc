// The kit's own way of making Qt Quick's Text in C++ and of handing values straight to its setters: what a
// row's parts write arrives as written, tells its change once, and a value that did not change tells nothing.
#include "design/kit/KitItems.h"
#include "tests/support/view/QmlFixture.h"

#include <QColor>
#include <QFont>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace pindrel;
using namespace pindrel::test;

TEST(KitItems, ATextMadeFromItsTypeTakesEachKindOfValueStraightThroughItsSetter)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load("import QtQuick\nItem {}\n", {40, 40});
    ASSERT_NE(root, nullptr);
    QQuickItem* text = makeKitText(fixture.engine(), *root, [](QQuickItem&) {});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->parentItem(), root);
    EXPECT_EQ(text->parent(), root);
    EXPECT_EQ(QQmlEngine::contextForObject(text), fixture.engine().rootContext());

    QFont font;
    font.setFamily(QStringLiteral("Inter"));
    font.setPixelSize(17);
    struct Case {
        const char* property;
        std::function<void()> write;
        QVariant expected;
    };
    const Case cases[] = {
        {"text", [&] { setKitProperty(*text, "text", QStringLiteral("Orders")); },
         QStringLiteral("Orders")},
        {"color", [&] { setKitProperty(*text, "color", QColor(0x12, 0x34, 0x56)); },
         QColor(0x12, 0x34, 0x56)},
        {"font", [&] { setKitProperty(*text, "font", font); }, font},
        // An enumeration takes its int.
        {"horizontalAlignment", [&] { setKitProperty(*text, "horizontalAlignment", int(Qt::AlignRight)); }, int(Qt::AlignRight)},
        {"textFormat", [&] { setKitProperty(*text, "textFormat", int(Qt::PlainText)); }, int(Qt::PlainText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const QMetaObject* type = text->metaObject();
        QSignalSpy changed(text, type->property(type->indexOfProperty(c.property)).notifySignal());
        ASSERT_TRUE(changed.isValid());
        c.write();
        EXPECT_EQ(changed.count(), 1);
        const QVariant read = text->property(c.property);
        if (c.expected.metaType() == QMetaType::fromType<int>())
            EXPECT_EQ(read.toInt(), c.expected.toInt());
        else
            EXPECT_EQ(read, c.expected);
        c.write();
        EXPECT_EQ(changed.count(), 1) << "the same value again changes nothing";
    }
}
