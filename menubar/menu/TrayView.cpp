#include "menubar/menu/TrayView.h"

#include <QAction>
#include <QFont>
#include <QMessageBox>

namespace pindrel::menubar {
namespace {

// The header and detail lines against the menu's own font: 13 and 12 points beside the 14 of a menu item.
constexpr double kHeaderScale = 13.0 / 14.0;
constexpr double kDetailScale = 12.0 / 14.0;

} // namespace

TrayView::TrayView(QObject* parent) : QObject(parent)
{
    tray_.setContextMenu(&menu_);
}

void TrayView::attach(MenuBar& controller)
{
    connect(&controller, &MenuBar::iconChanged, this, [this](const StatusIconImage& icon) { tray_.setIcon(icon.icon()); });
    connect(&controller, &MenuBar::toolTipChanged, this, [this](const QString& text) { tray_.setToolTip(text); });
    connect(&controller, &MenuBar::menuRebuilt, this, [this, &controller] { rebuild(controller); });
    connect(&menu_, &QMenu::aboutToShow, &controller, &MenuBar::menuWillOpen);
    connect(&menu_, &QMenu::aboutToHide, &controller, &MenuBar::menuDidClose);
    // A left click opens the same menu a right click does.
    connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            menu_.popup(tray_.geometry().isValid() ? tray_.geometry().bottomLeft() : QCursor::pos());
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
    menu_.clear();
    for (const MenuRow& row : controller.rows()) {
        if (row.kind == MenuRow::Kind::separator) {
            menu_.addSeparator();
            continue;
        }
        QAction* action = menu_.addAction(QString::fromStdString(row.text));
        action->setEnabled(row.enabled);
        if (!row.toolTip.empty())
            action->setToolTip(QString::fromStdString(row.toolTip));
        if (row.kind == MenuRow::Kind::header || row.kind == MenuRow::Kind::detail) {
            // Information lines are disabled items: they are not choices, and a desktop that shows the menu
            // itself (over the bus) draws them dimmed as well.
            const bool isHeader = row.kind == MenuRow::Kind::header;
            QFont font = menu_.font();
            font.setPointSizeF(font.pointSizeF() * (isHeader ? kHeaderScale : kDetailScale));
            font.setWeight(isHeader ? QFont::DemiBold : QFont::Normal);
            action->setFont(font);
            continue;
        }
        connect(action, &QAction::triggered, &controller, [&controller, a = row.action] { controller.trigger(a); });
    }
    menu_.setToolTipsVisible(true);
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
