/*
 * Trims spaces by moving two bounds inwards and copying what lies between.
 */
#include "features/runs/text/TrimmedSpaces.h"

namespace pindrel {

QString trimmedSpaces(const QString& text)
{
    // Separator_Space includes the no-break space. A line break is not blank here, so it also
    // shields spaces behind it.
    const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    // Text of blanks alone leaves both bounds at the end, which gives an empty string.
    return text.mid(first, last - first);
}

} // namespace pindrel
