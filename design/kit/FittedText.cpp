/*
 * Fits a text into a line by shortening its middle, and measures it as seldom as it can. `show`
 * forgets the kept width when the text or font changes, then either lets the line's own layout
 * measure the whole text or measures it apart. `settle` reads that layout and writes the fitted
 * text. After a `show` with `made` false, `settle` has to follow with the same width, since `show`
 * has already recorded that width as the fitted one.
 */
#include "design/kit/FittedText.h"

#include "design/kit/KitItems.h"
#include "design/kit/MiddleTruncation.h"

#include <QHash>
#include <QQmlEngine>
#include <QQuickItem>

namespace pindrel {
namespace {

double advanceOf(QQuickItem& line) { return kitProperty(line, "advance").read(&line).toSizeF().width(); }

} // namespace

bool drawsAsMeasured(QQuickItem& item, const QFont& font)
{
    static QHash<QFont, bool> known;
    if (const auto found = known.constFind(font); found != known.constEnd())
        return *found;
    QQmlEngine* engine = qmlEngine(&item);
    // Not remembered, so a later call with an engine tries again.
    if (!engine)
        return false;
    // Letters of every height and width and the digits: a line in another size takes another width.
    const QString sample = QStringLiteral("Hamburgefontsiv HAMBURGEFONTSIV 0123456789 .,:;_-/()");
    QQuickItem* probe = makeTextLine(*engine, TextLine::plain, item, [&](QQuickItem& line) {
        kitProperty(line, "font").write(&line, font);
        kitProperty(line, "text").write(&line, sample);
    });
    if (!probe)
        return false;
    const bool same = advanceOf(*probe) == measuredWidth(QFontMetricsF(font), sample);
    delete probe;
    known.insert(font, same);
    return same;
}

void FittedText::show(QQuickItem& line, const QString& text, double width, LineFont font, bool made)
{
    const QFontMetricsF& metrics = font.metrics;
    if (font.font != font_) {
        font_ = font.font;
        lineWidth_ = -1;
    }
    if (text != text_) {
        text_ = text;
        lineWidth_ = -1;
    }
    // The same text in the same font and width: shown as it is.
    if (lineWidth_ >= 0 && width == width_)
        return;
    width_ = width;
    // A new fit replaces one still waiting for `settle`.
    unsettled_ = false;
    if (lineWidth_ < 0 && !fitsUnmeasured(text_, width, metrics)) {
        if (font.drawsAsMeasured) {
            // Laying the whole line out measures it.
            write(line, oneLine(text_));
            unsettled_ = true;
            if (made)
                settle(line, width, metrics);
            return;
        }
        lineWidth_ = measuredWidth(metrics, oneLine(text_));
    }
    // A width still negative here means that `fitsUnmeasured` accepted the text. No width is kept
    // then, so the next call asks again.
    write(line, lineWidth_ < 0 ? elideMiddle(text_, width, metrics) : elideMiddle(text_, width, lineWidth_, metrics));
}

void FittedText::settle(QQuickItem& line, double width, const QFontMetricsF& metrics)
{
    if (!unsettled_)
        return;
    unsettled_ = false;
    // Read before the fitted text goes in, as that changes the line's advance.
    lineWidth_ = advanceOf(line);
    write(line, elideMiddle(text_, width, lineWidth_, metrics));
}

void FittedText::write(QQuickItem& line, const QString& text)
{
    // A new line starts empty.
    if (text == shown_)
        return;
    shown_ = text;
    kitProperty(line, "text").write(&line, text);
}

} // namespace pindrel
