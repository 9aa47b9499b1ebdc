#pragma once
// The menu bar item on screen: the tray icon with its tool tip and menu, drawn from the controller, and
// the failure alert. It holds no state of its own.

#include "menubar/menu/MenuBar.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>
#include <optional>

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

    QMenu& menu() { return menu_; }
    QSystemTrayIcon& trayIcon() { return tray_; }

    /// Where a menu of `size` opens for an icon at `icon` (global) on a screen of `screen`: beside the icon,
    /// never over it, so that the second click of a double click lands on the icon and not on an item.
    static QPoint menuPosition(const QRect& icon, const QSize& size, const QRect& screen);

private:
    void rebuild(MenuBar& controller);
    void openMenu();
    /// Where a menu of `size` opens beside the icon; none when the tray does not say where the icon is.
    std::optional<QPoint> besideIcon(const QSize& size) const;

    QSystemTrayIcon tray_;
    QMenu menu_;
    MenuBar* controller_ = nullptr;
};

} // namespace pindrel::menubar
