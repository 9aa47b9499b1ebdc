#pragma once
// The menu bar item on screen: the tray icon with its tool tip and menu, drawn from the controller, and
// the failure alert. It holds no state of its own.
//
// A StatusNotifierItem tray shows a menu of its own, which Qt exports over dbusmenu from a menu of ours;
// an XEmbed tray shows our widget menu. The two read different syntaxes, so where the tray takes the
// exported menu it gets one of its own, with the same rows; a click opens the widget menu in either tray.

#include "menubar/menu/MenuBar.h"
#include "menubar/text/TrayText.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pindrel::menubar {

class TrayView : public QObject {
    Q_OBJECT
public:
    explicit TrayView(QObject* parent = nullptr);

    /// Follows `controller`: its icon, tool tip and menu; the menu's opening and closing and the chosen
    /// actions go back to it.
    void attach(MenuBar& controller);
    /// Shows the tray icon; false when the desktop has no tray.
    bool showIcon();

    /// The warning alert "Pindrel did not do that" with `text`; `closed` runs once it was dismissed.
    static void showAlert(const QString& text, std::function<void()> closed);

    /// The menu our widgets draw: opened on a click, and the context menu of an XEmbed tray.
    QMenu& menu() { return menu_; }
    /// The menu exported to a StatusNotifierItem tray; none when the tray shows our widget menu.
    QMenu* exportedMenu() { return exported_.get(); }
    QSystemTrayIcon& trayIcon() { return tray_; }

    /// Where a menu of `size` opens for an icon at `icon` (global) on a screen of `screen`: beside the icon,
    /// never over it, so that the second click of a double click lands on the icon and not on an item.
    static QPoint menuPosition(const QRect& icon, const QSize& size, const QRect& screen);

private:
    void rebuild(MenuBar& controller);
    /// Updates `menu`'s items in place to `rows`, their texts written for `labels`.
    void fill(QMenu& menu, const std::vector<MenuRow>& rows, TraySink labels, MenuBar& controller);
    void openMenu();
    /// Where a menu of `size` opens beside the icon; none when the tray does not say where the icon is.
    std::optional<QPoint> besideIcon(const QSize& size) const;

    QMenu menu_;
    std::unique_ptr<QMenu> exported_;
    // After the menus: the icon goes first, while the menus it shows are still there.
    QSystemTrayIcon tray_;
    MenuBar* controller_ = nullptr;
};

} // namespace pindrel::menubar
