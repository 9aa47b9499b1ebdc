#pragma once
// A text shown in one of the kit's Text lines (`TextLine::plain`), shortened in the middle to the line's width.
// Where the line lays text out in the very font the text is measured in, the whole text goes in first and the
// line's own layout says whether it fits: a text that fits is laid out once and never measured apart, and only
// one that does not is shortened and laid out again. Its width on one line is kept, so that a new width
// measures nothing till the text or the font changes.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QQuickItem;

namespace pindrel {

/// A font as a line draws it.
struct LineFont {
    const QFont& font;
    /// Made from `font`.
    const QFontMetricsF& metrics;
    /// See `drawsAsMeasured`.
    bool drawsAsMeasured;
};

class FittedText {
public:
    /// Shows `text` in `line` fitted to `width`. A line still in the making (`made` false) gets the text it
    /// starts with, and `settle` finishes the fit once it has laid itself out.
    void show(QQuickItem& line, const QString& text, double width, LineFont font, bool made = true);
    void settle(QQuickItem& line, double width, const QFontMetricsF& metrics);
    /// The text as shown.
    const QString& shown() const { return shown_; }

private:
    void write(QQuickItem& line, const QString& text);

    QString text_;
    QFont font_;
    /// The width of `text_` on one line in `font_`; negative till known.
    double lineWidth_ = -1;
    /// The width `text_` was fitted to.
    double width_ = 0;
    bool unsettled_ = false;
    QString shown_;
};

/// Whether a Text line in `font` lays text out to the widths `QFontMetricsF(font)` gives (Text draws some
/// sizes in a size near them); tried once per font with a line made in `item`. Not while a line is in the making.
bool drawsAsMeasured(QQuickItem& item, const QFont& font);

} // namespace pindrel
