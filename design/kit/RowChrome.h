#pragma once
// What every table row draws and hears, in one item: the background (selected, else hover, else stripe, else
// none), the accent bar of a selected row, the separator along its bottom, the pointer's hover and a click
// anywhere on the row. Drawn as scene-graph rectangles, so a row costs no child items of its own.

#include "design/env/ThemeProvider.h"
#include "design/theme/Palette.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class RowChrome : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSelected READ isSelected WRITE setSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(bool isStriped READ isStriped WRITE setStriped NOTIFY isStripedChanged)
    /// True while the pointer is over the row, its cells and controls included.
    Q_PROPERTY(bool hovering READ hovering NOTIFY hoveringChanged)
    /// The background drawn now.
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
public:
    explicit RowChrome(QQuickItem* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isStriped() const { return striped_; }
    void setStriped(bool striped);
    bool hovering() const { return hovering_; }
    QColor color() const;

signals:
    void isSelectedChanged();
    void isStripedChanged();
    void hoveringChanged();
    void colorChanged();
    /// A click anywhere on the row that no control inside it took.
    void activated();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The theme of the engine that made the row; null outside QML.
    ThemeProvider* theme() const { return theme_; }
    /// Called when the theme changes, after the row has taken its new colours.
    virtual void themeChanged() {}

private:
    void setHovering(bool hovering);
    void takeColours();
    void restyle(const QColor& before);

    bool selected_ = false;
    bool striped_ = false;
    bool hovering_ = false;
    QPointer<ThemeProvider> theme_;
    Palette palette_;
};

} // namespace pindrel
