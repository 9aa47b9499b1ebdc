#pragma once
// Symbol names ("play.fill", "gearshape", …) drawn as glyphs of the Material Icons font.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

/// The Material Icons ligature name a symbol name is drawn with; none for a name we do not draw.
std::optional<QString> materialName(const QString& symbol);
/// The glyph's code point in the Material Icons font; none for a name we do not draw.
std::optional<char32_t> symbolCodePoint(const QString& symbol);
/// The glyph text of a symbol name; empty for no name, or one we do not draw.
QString symbolGlyph(const QString& symbol);
/// The font's pixel size that matches a symbol drawn in the system font at `points`.
constexpr double symbolPixelSize(double points) { return points * 1.25; }
/// Every symbol name the design system and its screens use.
QStringList knownSymbols();

/// Where the Debian package installs the font, and its family.
QString symbolFontFile();
QString symbolFontFamily();

class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    using QObject::QObject;

    QString family() const { return symbolFontFamily(); }
    /// The glyph text of a symbol name; empty for an unknown name.
    Q_INVOKABLE QString glyph(const QString& symbol) const;
    /// The font's pixel size that matches a symbol drawn in the system font at `points`.
    Q_INVOKABLE double pixelSize(double points) const { return symbolPixelSize(points); }
};

} // namespace pindrel
