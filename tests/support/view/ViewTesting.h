#pragma once
// Where the design renders go, the looks they are drawn in, and finding items in a drawn view.

#include "design/theme/Look.h"

#include <QAccessible>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QString>

#include <gtest/gtest.h>

#include <array>

namespace pindrel::test {

/// Three accents that differ most in hue, each drawn light and dark.
inline constexpr std::array renderAccents{Accent::violet, Accent::emerald, Accent::amber};

inline void saveRender(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(PINDREL_RENDER_DIR));
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(QStringLiteral(PINDREL_RENDER_DIR "/") + name + ".png")) << name.toStdString();
}

/// Tells the views that a screen reader started listening, and on destruction that it stopped. Without a
/// platform bridge (offscreen) only views that exist already hear it.
struct ScreenReaderListening {
    ScreenReaderListening() { QAccessible::setActive(true); }
    ~ScreenReaderListening() { QAccessible::setActive(false); }
    ScreenReaderListening(const ScreenReaderListening&) = delete;
    ScreenReaderListening& operator=(const ScreenReaderListening&) = delete;
};

/// A document that hosts `page` as the window's screen area does: a scroll view over the page with 24 px
/// margins, the page as tall as its implicit height. The page reaches the root's `engine` as `host.engine`;
/// `module` is the page's QML module.
inline QByteArray inScreenArea(const QByteArray& module, const QByteArray& page)
{
    return "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Pindrel.Design\nimport Pindrel.Runs\n"
           "import " + module + "\n"
           "Item {\n"
           "    id: host\n"
           "    required property EngineHandle engine\n"
           "    ScrollView {\n"
           "        id: scroll\n"
           "        anchors.fill: parent\n"
           "        contentWidth: availableWidth\n"
           "        clip: true\n"
           "        Item {\n"
           "            width: scroll.availableWidth\n"
           "            implicitHeight: column.implicitHeight + 48\n"
           "            ColumnLayout {\n"
           "                id: column\n"
           "                x: 24\n"
           "                y: 24\n"
           "                width: parent.width - 48\n"
           "                Loader {\n"
           "                    Layout.fillWidth: true\n"
           "                    sourceComponent: " + page + "\n"
           "                }\n"
           "            }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

/// Every item below `root` in the visual tree (repeated and delegate items have no object parent).
inline QList<QQuickItem*> descendants(QQuickItem* root)
{
    QList<QQuickItem*> items;
    for (QQuickItem* child : root->childItems()) {
        items << child;
        items << descendants(child);
    }
    return items;
}

/// The first visible item below `root` whose text is `text`.
inline QQuickItem* findVisibleText(QQuickItem* root, const QString& text)
{
    for (QQuickItem* item : descendants(root))
        if (item->isVisible() && item->property("text").toString() == text)
            return item;
    return nullptr;
}

} // namespace pindrel::test
