/*
 * Works out the string that stands in for a field's content.
 */
#include "design/kit/FieldText.h"

#include <QTextBoundaryFinder>

namespace pindrel {

QString imitationText(const QString& text, const QString& prompt, bool secure)
{
    if (text.isEmpty())
        return prompt;
    if (!secure)
        return text;
    // Counts graphemes, not UTF-16 units, so an emoji stored as two units gives one bullet.
    qsizetype characters = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        ++characters;
    return QString(characters, QChar(0x2022));
}

} // namespace pindrel
