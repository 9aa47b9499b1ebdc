/*
 * Draws a table row's background, accent bar and separator, and turns hover and left clicks into
 * state and `activated`. The colour is derived from selection, hover, stripe and palette rather
 * than stored, so each change takes the old colour first, alters the state, then calls `restyle`,
 * which signals a difference and schedules a repaint.
 */
#include "design/kit/RowChrome.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/TableStyle.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRectangleNode>


namespace pindrel {
namespace {

constexpr double accentBarWidth = 2;
constexpr double separatorHeight = 1;
constexpr double separatorOpacity = 0.6;

} // namespace

// The preview palette gives `color()` something to work from until completion finds the theme.
RowChrome::RowChrome(QQuickItem* parent) : QQuickItem(parent), palette_(Theme::preview().palette)
{
    setFlag(ItemHasContents);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void RowChrome::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this))
        theme_ = ThemeProvider::of(*engine);
    if (!theme_)
        return;
    connect(theme_, &ThemeProvider::themeChanged, this, [this] {
        // Must be read before `takeColours` replaces the palette, or the comparison in `restyle`
        // would find no change.
        const QColor before = color();
        takeColours();
        themeChanged();
        restyle(before);
    });
    const QColor before = color();
    takeColours();
    restyle(before);
}

void RowChrome::takeColours() { palette_ = theme_->palette(); }

QColor RowChrome::color() const { return rowBackground(selected_, hovering_, striped_, palette_); }

void RowChrome::restyle(const QColor& before)
{
    if (color() != before)
        emit colorChanged();
    // Repaints even when the background colour is unchanged, since the accent bar and separator
    // can change without it.
    update();
}

void RowChrome::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    const QColor before = color();
    selected_ = selected;
    emit isSelectedChanged();
    restyle(before);
}

void RowChrome::setStriped(bool striped)
{
    if (striped == striped_)
        return;
    const QColor before = color();
    striped_ = striped;
    emit isStripedChanged();
    restyle(before);
}

void RowChrome::setHovering(bool hovering)
{
    if (hovering == hovering_)
        return;
    const QColor before = color();
    hovering_ = hovering;
    emit hoveringChanged();
    restyle(before);
}

void RowChrome::hoverEnterEvent(QHoverEvent* event)
{
    setHovering(true);
    // Controls inside the row hear the pointer too.
    event->ignore();
}

void RowChrome::hoverLeaveEvent(QHoverEvent* event)
{
    setHovering(false);
    event->ignore();
}

// Accepting the press makes the row the mouse grabber, so that the release comes here too.
void RowChrome::mousePressEvent(QMouseEvent* event) { event->accept(); }

void RowChrome::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A press dragged off the row and let go outside it does not activate.
    if (contains(event->position()))
        emit activated();
}

void RowChrome::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new nodes' geometry, as the scene graph places the item by its
    // transform.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* RowChrome::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The background holds the accent bar and the separator. The tree keeps its shape from frame to frame
    // (the software renderer places nodes added later without their item's transform); what is not drawn
    // gets an empty rectangle.
    auto* background = static_cast<QSGRectangleNode*>(old);
    if (!background) {
        background = window()->createRectangleNode();
        background->appendChildNode(window()->createRectangleNode());
        background->appendChildNode(window()->createRectangleNode());
    }
    // Found by order of appending: the bar first, the separator last. Another child added at
    // either end would break this.
    auto* bar = static_cast<QSGRectangleNode*>(background->firstChild());
    auto* separator = static_cast<QSGRectangleNode*>(background->lastChild());
    const QRectF bounds = boundingRect();
    background->setRect(bounds);
    background->setColor(color());
    bar->setRect(selected_ ? QRectF(0, 0, accentBarWidth, bounds.height()) : QRectF());
    bar->setColor(palette_.accent.base);
    QColor line = palette_.hairline;
    // Scales the hairline's own alpha: 0.5 would become 0.3.
    line.setAlphaF(line.alphaF() * float(separatorOpacity));
    // Lies inside the row's bottom edge: in a row 40 high it covers 39 to 40.
    separator->setRect(QRectF(0, bounds.height() - separatorHeight, bounds.width(), separatorHeight));
    separator->setColor(line);
    return background;
}

} // namespace pindrel
