#pragma once
// The menu bar item on screen: the tray icon with its tool tip and menu, drawn from the controller, and
// the failure alert. It holds no state of its own.

#include "menubar/menu/MenuBar.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>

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

private:
    void rebuild(MenuBar& controller);

    QSystemTrayIcon tray_;
    QMenu menu_;
};

} // namespace pindrel::menubar
