#include "design/kit/RowChrome.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/TableStyle.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRectangleNode>

#include <array>

namespace pindrel {
namespace {

constexpr double accentBarWidth = 2;
constexpr double separatorHeight = 1;
constexpr double separatorOpacity = 0.6;

/// The row's three rectangles; only the visible ones are in the tree, in drawing order.
class ChromeNode : public QSGNode {
public:
    explicit ChromeNode(QQuickWindow& window)
    {
        for (QSGRectangleNode*& node : nodes) {
            node = window.createRectangleNode();
            node->setFlag(QSGNode::OwnedByParent, false);
        }
    }
    ~ChromeNode() override
    {
        removeAllChildNodes();
        for (QSGRectangleNode* node : nodes)
            delete node;
    }
    ChromeNode(const ChromeNode&) = delete;
    ChromeNode& operator=(const ChromeNode&) = delete;

    /// Background, accent bar, separator.
    std::array<QSGRectangleNode*, 3> nodes{};
};

} // namespace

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

void RowChrome::mousePressEvent(QMouseEvent* event) { event->accept(); }

void RowChrome::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (contains(event->position()))
        emit activated();
}

void RowChrome::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* RowChrome::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<ChromeNode*>(old);
    if (!node)
        node = new ChromeNode(*window());
    node->removeAllChildNodes();
    const QRectF bounds = boundingRect();
    const auto place = [node](QSGRectangleNode* rect, const QRectF& area, const QColor& colour) {
        if (colour.alpha() == 0 || area.isEmpty())
            return;
        rect->setRect(area);
        rect->setColor(colour);
        node->appendChildNode(rect);
    };
    place(node->nodes[0], bounds, color());
    if (selected_)
        place(node->nodes[1], QRectF(0, 0, accentBarWidth, bounds.height()), palette_.accent.base);
    QColor separator = palette_.hairline;
    separator.setAlphaF(separator.alphaF() * float(separatorOpacity));
    place(node->nodes[2], QRectF(0, bounds.height() - separatorHeight, bounds.width(), separatorHeight), separator);
    return node;
}

} // namespace pindrel
