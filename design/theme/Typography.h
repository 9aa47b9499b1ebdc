#pragma once
// The one type scale: fixed sizes in points, never scaled by a text-size setting.

#include "design/theme/TabularFace.h"

#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace pindrel {

struct Typography {
    Q_GADGET
    QML_VALUE_TYPE(themeTypography)
    Q_PROPERTY(QFont title MEMBER title CONSTANT)
    Q_PROPERTY(QFont heading MEMBER heading CONSTANT)
    Q_PROPERTY(QFont bodyStrong MEMBER bodyStrong CONSTANT)
    Q_PROPERTY(QFont body MEMBER body CONSTANT)
    Q_PROPERTY(QFont caption MEMBER caption CONSTANT)
    Q_PROPERTY(QFont micro MEMBER micro CONSTANT)
    Q_PROPERTY(QFont eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QFont mono MEMBER mono CONSTANT)
    Q_PROPERTY(QFont monoSmall MEMBER monoSmall CONSTANT)
    Q_PROPERTY(QFont numeric READ numericFont CONSTANT)
    Q_PROPERTY(QFont numericLarge READ numericLargeFont CONSTANT)
public:
    QFont title;
    QFont heading;
    QFont bodyStrong;
    QFont body;
    QFont caption;
    QFont micro;
    QFont eyebrow;
    QFont mono;
    QFont monoSmall;
    /// Read as QFont; the tabular face is registered on the first read.
    TabularFont numeric;
    TabularFont numericLarge;

    QFont numericFont() const { return numeric; }
    QFont numericLargeFont() const { return numericLarge; }

    /// Built once, on first use after the GUI application exists.
    static const Typography& standard();

    friend bool operator==(const Typography&, const Typography&) = default;
};

/// The user-interface face, the monospaced face, and the face whose digits all share one width (the last
/// registers the tabular face).
QString uiFamily();
QString monoFamily();
QString numericFamily();

/// A size in points of the design (one point is one device-independent pixel) as a Qt font.
QFont designFont(const QString& family, double points, QFont::Weight weight);
/// The inverse: the font's size in points of the design.
double designPoints(const QFont& font);

/// The eyebrow style's font: `eyebrow` with 0.8 points of tracking, shown in capitals.
QFont eyebrowFont(const Typography& type);

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::Typography)
