/*
 * Checks that symbol names resolve to glyphs the symbol font can draw, and that icons stay silent
 * to screen readers unless a document names them. The first two tests take a name through the code
 * point lookup and the `Symbols` glyph text, comparing both with the font file and with the list
 * of used names below. The last test loads icons in a QML scene while accessibility is off, looks
 * for attached objects, then activates the accessible tree and reads it. That order matters,
 * because the icons must already exist when the reader arrives.
 */
#include "design/icons/Symbols.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QRawFont>

#include <gtest/gtest.h>

using namespace pindrel;

// Every symbol name the design system's views and the screens built on them name.
static const char* const usedSymbols[] = {
    "checkmark", "checkmark.circle.fill", "checkmark.seal.fill", "xmark.circle.fill",
    "exclamationmark.triangle.fill", "exclamationmark.octagon.fill", "exclamationmark.circle.fill",
    "info.circle.fill", "clock.fill", "magnifyingglass", "arrow.triangle.2.circlepath", "arrow.clockwise",
    "arrow.left.arrow.right", "arrow.left.arrow.right.square", "cylinder.split.1x2", "square.grid.2x2", "calendar", "wrench.and.screwdriver",
    "square.stack.3d.down.right", "square.stack.3d.up", "antenna.radiowaves.left.and.right", "bell",
    "gearshape", "paintpalette", "sparkles", "circle.lefthalf.filled", "hammer", "hammer.fill",
    "bolt.horizontal.circle.fill", "power", "power.circle.fill", "play.fill", "plus", "pencil", "trash",
    "archivebox", "tray.and.arrow.up", "slider.horizontal.3", "chevron.up.chevron.down",
    "chevron.left.forwardslash.chevron.right", "square.and.arrow.down", "arrow.triangle.branch", "arrow.right",
    "terminal", "checkmark.seal", "xmark.octagon.fill", "plus.circle.fill", "touchid", "arrow.up.circle.fill",
    "arrow.down.circle.fill",
    "1.square", "lock.shield", "bolt.fill", "eye", "eye.slash", "desktopcomputer", "network", "arrow.up", "arrow.down", "arrow.left", "info.circle",
    "arrow.up.circle", "arrow.down.circle", "cylinder", "cylinder.split.1x2.fill", "line.3.horizontal", "plus.circle",
    "circle.dotted", "function", "chevron.right", "chevron.down",
    "line.3.horizontal.decrease", "line.3.horizontal.decrease.circle.fill", "checkmark.square.fill", "square",
    "checklist", "tablecells", "arrow.counterclockwise", "chevron.left", "doc.on.doc",
    "stop.fill", "stop.circle", "play.circle", "pause.circle.fill", "key.slash", "list.bullet.rectangle",
    "exclamationmark.triangle",
    "menubar.rectangle", "menubar.arrow.up.rectangle", "square.and.arrow.up", "doc.text", "pause.circle", "checkmark.circle", "folder", "trash.fill",
    "checkmark.shield",
    "calendar.badge.clock", "calendar.circle", "clock", "bolt", "pause", "play", "exclamationmark.shield",
    "wrench.and.screwdriver.fill", "chart.bar", "xmark", "square.and.pencil", "square.and.arrow.down.fill", "doc",
    "list.bullet", "waveform.path.ecg", "paperplane",
};

// The list of used names is checked in both directions: each name must have a glyph, and the
// symbol table must hold no name beyond the list.
TEST(Symbols, EveryUsedNameMapsToAGlyphOfTheFont)
{
    ASSERT_TRUE(QFile::exists(symbolFontFile()));
    // The size of 24 has no bearing on the result, since whether a font covers a character does
    // not depend on its size.
    const QRawFont font(symbolFontFile(), 24);
    ASSERT_TRUE(font.isValid());
    Symbols symbols;
    for (const char* name : usedSymbols) {
        const auto cp = symbolCodePoint(QString::fromLatin1(name));
        // Fatal because the next two checks dereference `cp`.
        ASSERT_TRUE(cp.has_value()) << name;
        EXPECT_TRUE(font.supportsCharacter(static_cast<uint>(*cp))) << name;
        // A code point above U+FFFF takes two UTF-16 units, so the glyph text is compared as
        // UCS-4. `value(0)` gives 0 for an empty text, which then fails the comparison instead of
        // reading past the end.
        EXPECT_EQ(symbols.glyph(QString::fromLatin1(name)).toUcs4().value(0), *cp) << name;
    }
    // Since each listed name was found above, equal counts leave no room for an unlisted one. This
    // holds while the list has no duplicates: a name entered twice would raise the right side by
    // one.
    EXPECT_EQ(knownSymbols().size(), static_cast<qsizetype>(std::size(usedSymbols)));
}

TEST(Symbols, UnknownNameDrawsNothing)
{
    EXPECT_EQ(symbolCodePoint("no.such.symbol"), std::nullopt);
    // An unknown name gives an empty text, so no replacement glyph stands in for it.
    EXPECT_TRUE(Symbols().glyph("no.such.symbol").isEmpty());
}

// An icon is decoration: it makes no `Accessible` object while no screen reader listens, and a reader that
// starts later hears the control around it, not the icon. An icon a document names is read as named.
TEST(SymbolIcon, MakesNoAccessibleObjectAndStaysSilentWhenAReaderStartsLater)
{
    // The flag belongs to the whole process, so it is cleared here in case an earlier test left it
    // on.
    QAccessible::setActive(false);
    test::QmlFixture fixture;
    QQuickItem* root = fixture.load(R"qml(
import QtQuick
import Pindrel.Design
Column {
    property alias inButton: inButton
    property alias loose: loose
    Rectangle {
        width: 80; height: 24
        Accessible.role: Accessible.Button
        Accessible.name: "Delete"
        SymbolIcon { id: inButton; name: "trash" }
    }
    SymbolIcon { id: loose; name: "magnifyingglass" }
    SymbolIcon { name: "arrow.triangle.2.circlepath"; Accessible.role: Accessible.Animation; Accessible.name: "Working" }
}
)qml", {200, 120});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    for (const char* icon : {"inButton", "loose"}) {
        const auto* item = root->property(icon).value<QQuickItem*>();
        ASSERT_TRUE(item) << icon;
        // An attached object is a child of the object it is attached to, so the icon's direct
        // children are enough to look through. The class is matched by name.
        for (const QObject* part : item->children())
            EXPECT_FALSE(part->inherits("QQuickAccessibleAttached")) << icon;
    }

    test::AccessibleTree::activate();
    const test::AccessibleTree tree(fixture.window());
    // The scene has four candidates: the button, the icon inside it, the loose icon and the named
    // one. Two nodes remain, the button and the "Working" animation.
    ASSERT_EQ(tree.nodes().size(), 2u) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("Delete"))) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Animation, QStringLiteral("Working"))) << tree.dump();
    // The count of nodes could hide an icon reported below the button, so the button's own
    // interface is asked for its children as well.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(root->property("inButton").value<QQuickItem*>()->parentItem())
                  ->childCount(),
              0);
}
