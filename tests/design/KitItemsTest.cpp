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

// A row's text lines are made from Text's type, in the engine's root context, and draw as a Text declared with
// the same look in a document.
TEST(KitItems, ATextLineIsMadeFromItsTypeAndDrawsAsTheTextItsDocumentDeclared)
{
    struct Case {
        TextLine line;
        const char* declared;
    };
    const Case cases[] = {
        {TextLine::plain, "verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText; wrapMode: Text.NoWrap"},
        {TextLine::elided, "textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        QmlFixture fixture;
        // The declared Text beside the made one, each 120 x 30 with a text too long for it: a plain line runs on
        // past its width, so each has room to do so.
        QQuickItem* root = fixture.load("import QtQuick\nRectangle { color: \"white\"\n    Text { x: 280; width: 120; "
                                        "height: 30; font.pixelSize: 14; text: \"Orders shipped last quarter\"; "
                                        + QByteArray(c.declared) + " }\n}\n",
                                        {560, 40});
        ASSERT_NE(root, nullptr);
        QFont font;
        font.setPixelSize(14);
        QQuickItem* made = makeTextLine(fixture.engine(), c.line, *root, [&](QQuickItem& text) {
            setKitProperty(text, "font", font);
            setKitProperty(text, "text", QStringLiteral("Orders shipped last quarter"));
            text.setSize({120, 30});
        });
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(QQmlEngine::contextForObject(made), fixture.engine().rootContext()) << "made from a document";
        const QImage frame = fixture.settledGrab();
        EXPECT_EQ(frame.copy(0, 0, 270, 40), frame.copy(280, 0, 270, 40)) << "draws apart from the declared Text";
    }
}
