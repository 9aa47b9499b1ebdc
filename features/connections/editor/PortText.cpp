/*
 * Keeps only the decimal digits of the text and parses them, so "54 32" gives 5432 and "-1" gives
 * 1.
 */
#include "PortText.h"

#include <QList>

#include <charconv>
#include <string>

namespace pindrel {

std::int64_t portFromText(const QString& text)
{
    QString numerals;
    for (const char32_t c : text.toUcs4())
        if (QChar::isDigit(c))
            numerals += QString::fromUcs4(&c, 1);
    const std::string ascii = numerals.toStdString();
    std::int64_t port = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), port);
    // Parsing stops at the first numeral outside ASCII; the end check keeps the part before it
    // from passing as the port.
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size())
        return 0;
    return port;
}

} // namespace pindrel
