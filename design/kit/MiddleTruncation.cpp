/*
 * Shortens a text to a given width by cutting whole characters out of its middle. The
 * `elideMiddle` overloads that take font metrics first try `fitsUnmeasured`, which measures
 * nothing; a text that fails it goes to `elide`, as does a call with its own measure. There the
 * text is put on one line, measured, and searched by halves for the most characters that fit.
 * Measuring by font metrics goes through `measuredWidth`, which also adds to a process-wide
 * counter.
 */
#include "design/kit/MiddleTruncation.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace pindrel {
namespace {

const QString ellipsis = QStringLiteral("\u2026");
std::atomic<quint64> measured{0};

/// Offsets of every character boundary (a character being what a reader sees as one), 0 and the end included.
std::vector<qsizetype> characterBoundaries(const QString& text)
{
    std::vector<qsizetype> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        bounds.push_back(finder.position());
    // `elide` takes the last entry as the end of the text, so the end is added if the finder did
    // not stop there.
    if (bounds.back() != text.size())
        bounds.push_back(text.size());
    return bounds;
}

QString elide(const QString& text, double width, std::optional<double> lineWidth, const TextMeasure& measure)
{
    // Only positive infinity gets in here: a NaN fails `width > 0` and becomes 0 below.
    if (!std::isfinite(width) && width > 0)
        return oneLine(text);
    if (!(width > 0))
        width = 0;
    const QString line = oneLine(text);
    if ((lineWidth ? *lineWidth : measure(line)) <= width)
        return line;
    // Past this point the ellipsis alone is known to fit, so the search may start from 0
    // characters kept.
    if (measure(ellipsis) > width)
        return {};
    const std::vector<qsizetype> bounds = characterBoundaries(line);
    const auto characters = qsizetype(bounds.size()) - 1;
    // Keeping 5 of 10 characters gives a head of 3 and a tail of 2: the text up to `bounds[3]`,
    // the ellipsis, then the text from `bounds[8]`.
    const auto shortened = [&](qsizetype kept) {
        const qsizetype head = (kept + 1) / 2;
        const qsizetype tail = kept / 2;
        return line.left(bounds[size_t(head)]) + ellipsis + line.mid(bounds[size_t(characters - tail)]);
    };
    // The widest shortening that fits: its width grows with the characters kept.
    qsizetype fits = 0;
    // Keeping every character is the whole line plus an ellipsis, and the line alone was already
    // too wide. With 10 characters the search tries 5, then 7 if 5 fits or 2 if it does not.
    qsizetype tooMany = characters;
    while (tooMany - fits > 1) {
        const qsizetype kept = (fits + tooMany) / 2;
        if (measure(shortened(kept)) <= width)
            fits = kept;
        else
            tooMany = kept;
    }
    return shortened(fits);
}

TextMeasure measureWith(const QFontMetricsF& metrics)
{
    // Holds `metrics` by reference, so the result must not outlive it.
    return [&metrics](QStringView s) { return measuredWidth(metrics, s.toString()); };
}

} // namespace

QString oneLine(const QString& text)
{
    QString line = text;
    // Replaced before the single characters, so that a "\r\n" pair becomes one space and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return line;
}

double measuredWidth(const QFontMetricsF& metrics, const QString& text)
{
    measured.fetch_add(1, std::memory_order_relaxed);
    return metrics.horizontalAdvance(text);
}

quint64 textsMeasured() { return measured.load(std::memory_order_relaxed); }

// The lower bound of 0x20 also keeps out line breaks and tabs, so a text that passes needs no
// `oneLine` and can be returned as it is. Ten characters at a `maxWidth` of 12 pass from a width
// of 120 on.
bool fitsUnmeasured(const QString& text, double width, const QFontMetricsF& metrics)
{
    // No character of the font is wider than maxWidth.
    return std::isfinite(width) && double(text.size()) * metrics.maxWidth() <= width
           && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x250; });
}

QString elideMiddle(const QString& text, double width, const TextMeasure& measure)
{
    return elide(text, width, std::nullopt, measure);
}

QString elideMiddle(const QString& text, double width, const QFontMetricsF& metrics)
{
    // Most cells are short Latin text far narrower than their column.
    if (fitsUnmeasured(text, width, metrics))
        return text;
    return elide(text, width, std::nullopt, measureWith(metrics));
}

QString elideMiddle(const QString& text, double width, double lineWidth, const QFontMetricsF& metrics)
{
    if (fitsUnmeasured(text, width, metrics))
        return text;
    return elide(text, width, lineWidth, measureWith(metrics));
}

} // namespace pindrel
