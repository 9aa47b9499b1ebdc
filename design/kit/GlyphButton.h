#pragma once
// An IconButton: a 22 x 22 square that draws a symbol, clicks on a pointer click, Space or Return, and
// explains itself with a tool tip, which is also its accessible name. Lists repeat it on every row, so it is
// one item and one glyph, with no control machinery (font and palette inheritance, deferred content) and no
// bindings: its hover fill, focus ring and tool tip are made when first shown.

#include "design/kit/KitAccessible.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ThemeProvider;
struct Theme;

class GlyphButton : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(IconButton)
    /// A symbol name (`Symbols`).
    Q_PROPERTY(QString systemImage READ systemImage WRITE setSystemImage NOTIFY systemImageChanged)
    /// The tool tip shown after the pointer rests on the button.
    Q_PROPERTY(QString help READ help WRITE setHelp NOTIFY helpChanged)
    Q_PROPERTY(bool hovering READ hovering NOTIFY hoveringChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    /// Focus that came from the keyboard: the only focus the ring shows.
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)
public:
    explicit GlyphButton(QQuickItem* parent = nullptr);

    QString systemImage() const { return systemImage_; }
    void setSystemImage(const QString& name);
    QString help() const { return help_; }
    void setHelp(const QString& help);
    bool hovering() const { return hovering_; }
    bool isPressed() const { return pressed_; }
    bool visualFocus() const { return visualFocus_; }

signals:
    void clicked();
    void systemImageChanged();
    void helpChanged();
    void hoveringChanged();
    void pressedChanged();
    void visualFocusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool event(QEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setHovering(bool hovering);
    void setPressed(bool pressed);
    void setVisualFocus(bool visual);
    const Theme& theme() const;
    QColor glyphColor() const;
    void restyle();
    void showFill();
    void showRing();
    void showTip(bool shown);

    QString systemImage_;
    QString help_;
    bool hovering_ = false;
    bool pressed_ = false;
    bool visualFocus_ = false;
    QPointer<ThemeProvider> theme_;
    QQuickItem* glyph_ = nullptr;
    QQuickItem* fill_ = nullptr;
    QQuickItem* ring_ = nullptr;
    QQuickItem* tip_ = nullptr;
    AccessibleNaming naming_;
};

} // namespace pindrel
