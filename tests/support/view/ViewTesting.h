#pragma once
// Where the design renders go, the looks they are drawn in, and finding items in a drawn view.

#include "design/theme/Look.h"

#include <QAccessible>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QStringList>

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

/// The list below `root` that shows `count` records (a view that reuses its delegates), or null.
inline QQuickItem* listOf(QQuickItem* root, int count)
{
    for (QQuickItem* item : descendants(root))
        if (item->property("reuseItems").isValid() && item->property("count").toInt() == count)
            return item;
    return nullptr;
}

/// How many of `rows` lie wholly outside what `list` (a flickable) shows: the rows built beyond its view.
template <typename Rows>
int rowsOutOfView(const QQuickItem* list, const Rows& rows)
{
    const double top = list->property("contentY").toDouble();
    int outside = 0;
    for (const QQuickItem* row : rows)
        outside += row->y() >= top + list->height() || row->y() + row->height() <= top;
    return outside;
}

/// The first visible item below `root` that Tab stops at, or null.
inline QQuickItem* firstTabStop(QQuickItem* root)
{
    for (QQuickItem* item : descendants(root))
        if (item->isVisible() && item->activeFocusOnTab())
            return item;
    return nullptr;
}

/// The type of every object made for `root`, itself included: the items below it and what each owns besides
/// items (handlers, attached objects, metrics). Types are named without namespace or QML's generated suffix.
inline QStringList objectsMade(QQuickItem* root)
{
    const auto typeOf = [](const QObject* object) {
        QString name = QString::fromLatin1(object->metaObject()->className());
        if (const qsizetype scope = name.lastIndexOf(QLatin1String("::")); scope >= 0)
            name = name.mid(scope + 2);
        const qsizetype cut = name.indexOf(QLatin1String("_QML"));
        return cut > 0 ? name.left(cut) : name;
    };
    QStringList types;
    for (QQuickItem* item : QList<QQuickItem*>{root} + descendants(root)) {
        types << typeOf(item);
        for (const QObject* owned : item->children())
            if (!qobject_cast<const QQuickItem*>(owned))
                types << typeOf(owned);
    }
    return types;
}

/// What `row` made that only focus or hover shows (focus rings, tool tips): a long list makes it when shown.
inline QStringList chromeMadeAhead(QQuickItem* row)
{
    QStringList found;
    for (const QString& type : objectsMade(row))
        if (type == QLatin1String("FocusRing") || type == QLatin1String("QQuickToolTipAttached"))
            found << type;
    return found;
}

/// Every visible row of `type` below `root` made no focus ring or tool tip ahead of use, and at most `objects`
/// objects.
inline void expectLeanRows(QQuickItem* root, const char* type, int objects)
{
    int rows = 0;
    for (QQuickItem* item : descendants(root)) {
        if (!QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(type)) || !item->isVisible())
            continue;
        ++rows;
        EXPECT_EQ(chromeMadeAhead(item), QStringList()) << type;
        EXPECT_LE(objectsMade(item).size(), objects) << type << ": " << objectsMade(item).join(u' ').toStdString();
    }
    EXPECT_GT(rows, 0) << "no " << type << " on screen";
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
