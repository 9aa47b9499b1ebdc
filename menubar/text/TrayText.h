#pragma once
// Engine text (table names, schedule names, the engine's version) as written, in every place the tray
// shows it. Each place reads a syntax of its own into the text it is given; this is where a plain text is
// written in that syntax, so that the place shows it exactly.

#include <QString>

namespace pindrel::menubar {

enum class TraySink {
    /// An item of the menu our widgets draw: "&" marks the item's mnemonic and "&&" is an ampersand.
    widgetMenu,
    /// An item of the menu Qt exports over dbusmenu to a StatusNotifierItem host. Qt turns the first "&"
    /// of the item's text (unless it is the last character) into dbusmenu's access-key marker "_" and
    /// passes the rest as it is; the host shows "__" as an underscore and hides any other "_".
    exportedMenu,
    /// A tool tip our widgets draw (the icon in an XEmbed tray, a menu item's tip): Qt takes a text that
    /// looks like rich text as rich text, so it is always given as rich text, escaped.
    widgetToolTip,
    /// The StatusNotifierItem's tool tip title, which the protocol defines as plain text.
    exportedToolTip,
    /// A notification's body for a server that reads markup in bodies: "&", "<" and ">" as entities.
    notificationMarkup,
};

/// `plain` written for `sink`; an empty text stays empty (no tip at all).
QString trayText(TraySink sink, const QString& plain);

} // namespace pindrel::menubar
