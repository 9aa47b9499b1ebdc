#pragma once
// What each place the tray writes text to shows for the text it is given, by that place's own rules: a
// test compares it with the plain text it meant.

#include <QString>
#include <QTextDocument>

#include <utility>

namespace pindrel::menubar::test {

/// A menu our widgets draw: "&&" is an ampersand, any other "&" marks the mnemonic and is not drawn.
inline QString shownInWidgetMenu(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            out += text[i];
        else if (i + 1 < text.size() && text[i + 1] == u'&')
            out += text[++i];
    }
    return out;
}

/// What Qt sends over dbusmenu for an item's text: its first "&" that is not the last character becomes
/// the access-key marker "_".
inline QString exportedLabel(const QString& text)
{
    QString wire = text;
    const qsizetype at = wire.indexOf(u'&');
    if (at >= 0 && at < wire.size() - 1)
        wire[at] = u'_';
    return wire;
}

/// What a dbusmenu host shows for a label: "__" is an underscore, any other "_" is not shown.
inline QString shownByMenuHost(const QString& label)
{
    QString out;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] != u'_')
            out += label[i];
        else if (i + 1 < label.size() && label[i + 1] == u'_')
            out += label[++i];
    }
    return out;
}

/// A tool tip our widgets draw: a text that Qt takes for rich text is drawn as rich text.
inline QString shownAsWidgetToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

/// A notification body read by a server that reads markup: tags are not shown, and an "&" that begins no
/// entity makes the markup invalid.
inline QString shownFromMarkup(const QString& markup)
{
    QString out;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        if (markup[i] == u'<') {
            const qsizetype close = markup.indexOf(u'>', i);
            if (close < 0)
                return QStringLiteral("(invalid markup)");
            i = close;
        } else if (markup[i] == u'&') {
            bool known = false;
            for (const auto& [entity, c] : {std::pair{QStringLiteral("&amp;"), u'&'}, std::pair{QStringLiteral("&lt;"), u'<'},
                                            std::pair{QStringLiteral("&gt;"), u'>'}})
                if (markup.mid(i, entity.size()) == entity) {
                    out += QChar(c);
                    i += entity.size() - 1;
                    known = true;
                    break;
                }
            if (!known)
                return QStringLiteral("(invalid markup)");
        } else {
            out += markup[i];
        }
    }
    return out;
}

} // namespace pindrel::menubar::test
