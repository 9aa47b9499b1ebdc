#pragma once
// One sidebar row: the item's symbol and title; accent fill, hairline and glow while selected, a hover fill
// under the pointer otherwise. A click (or a screen reader's press) asks for the item through `activated`.
// Every window starts with a dozen of them on screen, so a row is one item that makes its few parts and
// writes their properties when its item, selection, hover or the theme changes, with no bindings.

#include "design/kit/KitAccessible.h"
#include "design/kit/Navigation.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class SoftShadow;
class ThemeProvider;

class NavRow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::NavItem item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setSelected NOTIFY isSelectedChanged)
    /// True while the pointer is over the row.
    Q_PROPERTY(bool hovering READ hovering NOTIFY hoveringChanged)
public:
    explicit NavRow(QQuickItem* parent = nullptr);

    NavItem item() const { return item_; }
    void setItem(const NavItem& item);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool hovering() const { return hovering_; }

signals:
    void itemChanged();
    void isSelectedChanged();
    void hoveringChanged();
    void activated();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build();
    void place();
    void restyle();
    void showState();
    void setHovering(bool hovering);

    NavItem item_;
    bool selected_ = false;
    bool hovering_ = false;
    bool built_ = false;
    QPointer<ThemeProvider> theme_;
    // Role and name, and the row's selection and press, only once a screen reader listens.
    AccessibleNaming naming_;
    QObject* accessible_ = nullptr; // the attached object: a child of the row
    QQuickItem* fill_ = nullptr;
    QQuickItem* symbol_ = nullptr;
    QQuickItem* title_ = nullptr;
    SoftShadow* bloom_ = nullptr; // made when the row is first selected
};

} // namespace pindrel
