/*
 * Percent-encodes text for the parts of a request's URL. Each part has its own set of characters
 * that stay as they are, so the functions are not interchangeable: escapeQueryValue decides by
 * Unicode category, the others byte by byte.
 */
#include "client/core/Escape.h"

#include <QChar>
#include <QList>
#include <QString>

namespace pindrel {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void percent(std::string& out, unsigned char byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

bool isAsciiAlnum(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string encodeExcept(std::string_view value, std::string_view allowed)
{
    std::string out;
    out.reserve(value.size());
    // The unsigned type keeps bytes from 0x80 up from turning negative. They are always encoded
    // here, so "é" becomes "%C3%A9".
    for (unsigned char c : value) {
        if (isAsciiAlnum(c) || (c < 0x80 && allowed.find(static_cast<char>(c)) != std::string_view::npos))
            out += static_cast<char>(c);
        else
            percent(out, c);
    }
    return out;
}

} // namespace

std::string escapeQueryValue(std::string_view value)
{
    // Checked first because fromUtf8 would quietly put replacement characters in place of bad
    // bytes.
    if (!QUtf8StringView(value.data(), static_cast<qsizetype>(value.size())).isValidUtf8())
        throw EncodingError("a query value was not valid text, so the request was not sent");
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    std::string out;
    // Three output characters per input byte is the worst case.
    out.reserve(value.size() * 3);
    for (const uint cp : text.toUcs4()) {
        // Relies on the order of Qt's enum, where marks and numbers are adjacent and the letters
        // form a second run. "é-1" becomes "é%2D1": the letter's bytes stay raw.
        const QChar::Category cat = QChar::category(cp);
        const bool keep = (cat >= QChar::Mark_NonSpacing && cat <= QChar::Number_Other)
            || (cat >= QChar::Letter_Uppercase && cat <= QChar::Letter_Other);
        const QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1).toUtf8();
        for (char byte : utf8) {
            if (keep)
                out += byte;
            else
                percent(out, static_cast<unsigned char>(byte));
        }
    }
    return out;
}

std::string projectQuery(std::string_view project)
{
    return "?project=" + escapeQueryValue(project);
}

std::string pathSegment(std::string_view id)
{
    if (id == ".")
        return "%2E";
    if (id == "..")
        return "%2E%2E";
    std::string out;
    out.reserve(id.size());
    for (unsigned char c : id) {
        // Encoding "%" itself lets an id such as "a%2Fb" survive decoding: it is sent as
        // "a%252Fb".
        if (c < 0x20 || c == 0x7f || c == '%' || c == '/' || c == '?' || c == '#' || c == '\\' || c == ' ')
            percent(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string pathComponent(std::string_view name)
{
    // "." is in the allowed set below, so a name that is a whole dot segment has to be caught
    // here.
    if (name == "." || name == "..")
        return pathSegment(name);
    return encodeExcept(name, "-._~!$&'()*+,=:@");
}

std::string queryComponent(std::string_view value)
{
    // "a&b=c+d" becomes "a%26b%3Dc%2Bd", so the value cannot split into further parameters.
    return encodeExcept(value, "-._~!$'()*,:@/?");
}

} // namespace pindrel
