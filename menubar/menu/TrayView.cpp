#include "menubar/menu/TrayView.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace pindrel::menubar {
namespace {

// The header and detail lines against the menu's own font: 13 and 12 points beside the 14 of a menu item.
constexpr double kHeaderScale = 13.0 / 14.0;
constexpr double kDetailScale = 12.0 / 14.0;

} // namespace

TrayView::TrayView(QObject* parent) : QObject(parent)
{
    // Qt exports the context menu when the tray is a StatusNotifierItem one, and only then gives it a
    // platform menu; the first menu it exports stays the exported one.
    auto exported = std::make_unique<QMenu>();
    tray_.setContextMenu(exported.get());
    if (exported->platformMenu())
        exported_ = std::move(exported);
    else
        tray_.setContextMenu(&menu_);
}

QPoint TrayView::menuPosition(const QRect& icon, const QSize& size, const QRect& screen)
{
    // Above an icon in the lower half of the screen, below one in the upper half.
    const bool above = icon.center().y() > screen.center().y();
    const int y = above ? icon.top() - size.height() : icon.bottom() + 1;
    const int x = std::clamp(icon.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    return {x, std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()))};
}

std::optional<QPoint> TrayView::besideIcon(const QSize& size) const
{
    const QRect icon = tray_.geometry();
    if (!icon.isValid())
        return std::nullopt;
    const QScreen* screen = QGuiApplication::screenAt(icon.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return menuPosition(icon, size, screen ? screen->geometry() : icon);
}

void TrayView::openMenu()
{
    if (menu_.isVisible())
        return;
    // The rows are built as the menu opens: build them first so that its size is known.
    if (controller_)
        controller_->prepareMenu();
    menu_.popup(besideIcon(menu_.sizeHint()).value_or(QCursor::pos()));
}

void TrayView::attach(MenuBar& controller)
{
    controller_ = &controller;
    connect(&controller, &MenuBar::iconChanged, this, [this](const StatusIconImage& icon) { tray_.setIcon(icon.icon()); });
    connect(&controller, &MenuBar::toolTipChanged, this, [this](const QString& text) {
        tray_.setToolTip(trayText(exported_ ? TraySink::exportedToolTip : TraySink::widgetToolTip, text));
    });
    connect(&controller, &MenuBar::menuRebuilt, this, [this, &controller] { rebuild(controller); });
    for (QMenu* menu : {&menu_, exported_.get()}) {
        if (!menu)
            continue;
        connect(menu, &QMenu::aboutToShow, &controller, &MenuBar::menuWillOpen);
        connect(menu, &QMenu::aboutToHide, &controller, &MenuBar::menuDidClose);
    }
    // A left click opens the same menu a right click does; a double click is two clicks, nothing more.
    connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            openMenu();
        // An XEmbed tray's right click opens the menu at the pointer, over the icon: it moves beside it.
        if (reason == QSystemTrayIcon::Context && menu_.isVisible())
            if (const auto place = besideIcon(menu_.size()))
                menu_.move(*place);
    });

}

bool TrayView::showIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    tray_.show();
    return true;
}

void TrayView::rebuild(MenuBar& controller)
{
    fill(menu_, controller.rows(), TraySink::widgetMenu, controller);
    if (exported_)
        fill(*exported_, controller.rows(), TraySink::exportedMenu, controller);
}

void TrayView::fill(QMenu& menu, const std::vector<MenuRow>& rows, TraySink labels, MenuBar& controller)
{
    // Rows are updated in place: an open menu that loses its items (clear()) closes in an XEmbed tray.
    QList<QAction*> actions = menu.actions();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        QAction* action = i < std::size_t(actions.size()) ? actions[qsizetype(i)] : nullptr;
        if (!action) {
            action = menu.addAction(QString());
            // The row an item shows changes with each rebuild: the choice is read when it is made.
            connect(action, &QAction::triggered, &controller, [&controller, action] {
                if (const QVariant chosen = action->data(); chosen.isValid())
                    controller.trigger(static_cast<MenuAction>(chosen.toInt()));
            });
        }
        action->setSeparator(row.kind == MenuRow::Kind::separator);
        action->setText(trayText(labels, QString::fromStdString(row.text)));
        action->setEnabled(row.enabled);
        // Only a widget menu draws an item's tip.
        action->setToolTip(trayText(TraySink::widgetToolTip, QString::fromStdString(row.toolTip)));
        QFont font = menu.font();
        if (row.kind == MenuRow::Kind::header || row.kind == MenuRow::Kind::detail) {
            // Information lines are disabled items: they are not choices, and a desktop that shows the menu
            // itself (over the bus) draws them dimmed as well.
            const bool isHeader = row.kind == MenuRow::Kind::header;
            font.setPointSizeF(font.pointSizeF() * (isHeader ? kHeaderScale : kDetailScale));
            font.setWeight(isHeader ? QFont::DemiBold : QFont::Normal);
        }
        action->setFont(font);
        action->setData(row.kind == MenuRow::Kind::action ? QVariant(static_cast<int>(row.action)) : QVariant());
    }
    for (qsizetype i = qsizetype(rows.size()); i < actions.size(); ++i) {
        menu.removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    menu.setToolTipsVisible(true);
}

void TrayView::showAlert(const QString& text, std::function<void()> closed)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Pindrel"), QStringLiteral("Pindrel did not do that"),
                                QMessageBox::Ok);
    box->setInformativeText(text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)](int) { closed(); });
    box->open();
    box->raise();
    box->activateWindow();
}

} // namespace pindrel::menubar
