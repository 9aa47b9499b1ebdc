#pragma once
// A copy of the interface face whose figures all share one width, so numbers line up in columns while
// letters stay proportional. Qt 6.4 cannot switch on an OpenType feature per font, so the copy has its
// tabular-figures feature renamed to one that text shaping always applies and that the face does not
// already have (the shaper looks a feature up by tag and uses only the first with that tag).

#include <QByteArray>
#include <QFont>
#include <QString>

namespace pindrel {

/// Renames the "tnum" feature of an OpenType font to "rclt" and its family "Inter" to "Intab"; empty on
/// bytes that are not such a font.
QByteArray makeTabularFace(const QByteArray& font);

/// The family of the tabular copy, registered with the application on first use; a face whose digits are
/// equal by design when the interface face is not installed.
QString tabularFamily();

/// A font of the tabular copy at a size and weight of the design. The copy is registered only when such a
/// font is first read: registering a font makes Qt build its font list anew, which a window that shows no
/// figures should not pay for before its first frame.
class TabularFont {
public:
    TabularFont() = default;
    TabularFont(double points, QFont::Weight weight) : points_(points), weight_(weight) {}

    operator QFont() const;

    friend bool operator==(const TabularFont&, const TabularFont&) = default;

private:
    double points_ = 0;
    QFont::Weight weight_ = QFont::Normal;
};

} // namespace pindrel
