#include "menubar/text/TrayText.h"

namespace pindrel::menubar {
namespace {

QString markupEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString exportedMenuLabel(const QString& plain)
{
    QString out = plain;
    out.replace(u'_', QStringLiteral("__"));
    // Qt will make the first "&" the access-key marker: doubled, the marker stands before an ampersand that
    // stays. Every later "&" reaches the host as it is, and a last one is left alone by Qt.
    const qsizetype first = out.indexOf(u'&');
    if (first >= 0 && first < out.size() - 1)
        out.insert(first, u'&');
    return out;
}

} // namespace

QString trayText(TraySink sink, const QString& plain)
{
    if (plain.isEmpty())
        return {};
    switch (sink) {
    case TraySink::widgetMenu: return QString(plain).replace(u'&', QStringLiteral("&&"));
    case TraySink::exportedMenu: return exportedMenuLabel(plain);
    case TraySink::widgetToolTip:
        // Spaces and line breaks kept as written; long lines still wrap.
        return QStringLiteral("<p style=\"white-space:pre-wrap\">") + plain.toHtmlEscaped() + QStringLiteral("</p>");
    case TraySink::exportedToolTip: return plain;
    case TraySink::notificationMarkup: return markupEscaped(plain);
    }
    return plain;
}

} // namespace pindrel::menubar
