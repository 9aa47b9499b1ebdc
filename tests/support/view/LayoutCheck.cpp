#include "tests/support/view/LayoutCheck.h"

#include <QAccessible>
#include <QQuickItem>

#include <sstream>

namespace pindrel::test {
namespace {

// Roles a user can point at, type into or tab to.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

bool isControl(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible && isControlRole(accessible->role());
}

bool isField(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible && accessible->role() == QAccessible::EditableText;
}

// What a row says of its state: the kit's pills.
bool isState(QQuickItem* item)
{
    const QLatin1String name(item->metaObject()->className());
    return name == QLatin1String("pindrel::StatusCapsule") || name.startsWith(QLatin1String("CountPill"));
}

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// One pixel of slack for rounding in layouts.
bool inside(const QRectF& outer, const QRectF& inner)
{
    return inner.left() >= outer.left() - 1 && inner.top() >= outer.top() - 1 && inner.right() <= outer.right() + 1
        && inner.bottom() <= outer.bottom() + 1;
}

// Drawn at all; an item of no size still draws its children.
bool shown(QQuickItem* item)
{
    if (!item->isVisible())
        return false;
    qreal opacity = 1;
    for (QQuickItem* at = item; at; at = at->parentItem())
        opacity *= at->opacity();
    return opacity > 0.01;
}

bool isToolTip(const QQuickItem* popupItem)
{
    return popupItem->parent() && popupItem->parent()->inherits("QQuickToolTip");
}

bool isAncestor(QQuickItem* ancestor, QQuickItem* item)
{
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at == ancestor)
            return true;
    return false;
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Scrolls sideways: its content is wider than its view.
bool scrollsSideways(QQuickItem* flickable)
{
    return flickable->property("contentWidth").toReal() > flickable->width() + 1;
}

// A sideways scroll bar a user can see on the area (its own, or its scroll view's): drawn inside the window,
// not hidden until the pointer moves over it.
bool showsSidewaysBar(QQuickItem* flickable, const QRectF& windowRect)
{
    const QList<QQuickItem*> own = flickable->childItems();
    std::vector<QQuickItem*> candidates(own.begin(), own.end());
    if (QQuickItem* view = flickable->parentItem(); view && view->inherits("QQuickScrollView"))
        for (QQuickItem* child : view->childItems())
            candidates.push_back(child);
    for (QQuickItem* bar : candidates) {
        if (!bar->inherits("QQuickScrollBar") || !shown(bar) || bar->property("orientation").toInt() != Qt::Horizontal)
            continue;
        auto* handle = bar->property("contentItem").value<QQuickItem*>();
        const bool alwaysOn = bar->property("policy").toInt() == 2; // ScrollBar.AlwaysOn
        const bool drawn = alwaysOn || (handle && handle->opacity() > 0.01);
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        if (drawn && bar->height() > 0 && windowRect.contains(barRect.center()))
            return true;
    }
    return false;
}

// Where a text's glyphs lie inside its box, by its alignment.
QRectF glyphRect(QQuickItem* text)
{
    const qreal w = std::min(text->property("contentWidth").toReal(), text->width());
    const qreal h = std::min(text->property("contentHeight").toReal(), text->height());
    qreal x = 0;
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    if (horizontal & Qt::AlignRight)
        x = text->width() - w;
    else if (horizontal & Qt::AlignHCenter)
        x = (text->width() - w) / 2;
    qreal y = 0;
    const int vertical = text->property("verticalAlignment").toInt();
    if (vertical & Qt::AlignBottom)
        y = text->height() - h;
    else if (vertical & Qt::AlignVCenter)
        y = (text->height() - h) / 2;
    return text->mapRectToScene(QRectF(x, y, w, h));
}

} // namespace

LayoutCheck::LayoutCheck(QQuickWindow& window)
    : window_(window)
{
    // Without a platform bridge only controls that exist when a screen reader starts listening take on
    // their roles: tell the ones of this screen now.
    QAccessible::setActive(true);
    // An open popup is the layer a user works in; what lies under it is out of reach until it closes.
    if (QQuickItem* popup = topLayer(window)) {
        walk(popup, false, true);
    } else {
        for (QQuickItem* child : window.contentItem()->childItems())
            if (!child->inherits("QQuickOverlay"))
                walk(child, false, false);
    }
    checkOverlaps();
}

QQuickItem* LayoutCheck::topLayer(QQuickWindow& window)
{
    QQuickItem* top = nullptr;
    for (QQuickItem* layer : window.contentItem()->childItems())
        if (layer->inherits("QQuickOverlay"))
            for (QQuickItem* child : layer->childItems())
                // A tool tip takes no input and stands over whatever it explains: it is no layer.
                if (child->isVisible() && child->inherits("QQuickPopupItem") && !isToolTip(child)
                    && (!top || child->z() >= top->z()))
                    top = child;
    return top;
}

QString LayoutCheck::describe(QQuickItem* item)
{
    QString label = item->property("text").toString();
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        accessible && !accessible->text(QAccessible::Name).isEmpty())
        label = accessible->text(QAccessible::Name);
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += QLatin1Char('#') + item->objectName();
    if (!label.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(label.left(40));
    return text + QLatin1Char(' ') + rectText(sceneRect(item));
}

void LayoutCheck::walk(QQuickItem* item, bool inControl, bool inSheet)
{
    if (!shown(item))
        return;
    const bool sized = item->width() > 0 && item->height() > 0;
    if (sized && isControl(item)) {
        ++controls_;
        checkPlace(item, QStringLiteral("control"), inSheet);
        checkAccessible(item);
        inControl = true;
    } else if (sized && isState(item)) {
        // The pill's title is in place when the pill is.
        checkPlace(item, QStringLiteral("state"));
        inControl = true;
    } else if (sized && item->inherits("QQuickText")) {
        checkText(item, inControl);
    }
    for (QQuickItem* child : item->childItems())
        walk(child, inControl, inSheet);
}

void LayoutCheck::checkPlace(QQuickItem* item, const QString& kind, bool inSheet)
{
    const QRectF windowRect(QPointF(), QSizeF(window_.size()));
    const QRectF own = sceneRect(item);
    QRectF reach = own;
    QRectF visible = own;
    const auto fault = [&](const QString& why) {
        faults_.push_back({QStringLiteral("%1 %2 %3").arg(kind, describe(item), why)});
    };
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        const QRectF atRect = sceneRect(at);
        if (at->inherits("QQuickFlickable")) {
            // A scrollable area may hold the item out of sight, as long as scrolling can bring it in.
            auto* content = at->property("contentItem").value<QQuickItem*>();
            const QRectF inContent = content ? content->mapRectFromScene(reach) : reach;
            const qreal originX = at->property("originX").toReal();
            const qreal originY = at->property("originY").toReal();
            const QRectF extent(originX, originY, std::max(at->property("contentWidth").toReal(), at->width()),
                                std::max(at->property("contentHeight").toReal(), at->height()));
            if (!inside(extent, inContent)) {
                fault(QStringLiteral("lies beyond what %1 scrolls to").arg(describe(at)));
                return;
            }
            if (!at->property("interactive").toBool() && !inside(atRect, reach)) {
                fault(QStringLiteral("lies out of sight in %1, which does not scroll").arg(describe(at)));
                return;
            }
            // What a row does or says must not wait past a table's side unless a scroll bar shows the way there.
            const bool sideways = reach.left() < atRect.left() - 1 || reach.right() > atRect.right() + 1;
            if (kind != QLatin1String("text") && sideways && scrollsSideways(at) && !showsSidewaysBar(at, windowRect)) {
                fault(QStringLiteral("is cut by the side of %1, which shows no sideways scroll bar").arg(describe(at)));
                return;
            }
            // A field a sheet shows must be in sight to be typed in: half of it past the fold is half a target,
            // and the other half lies under what follows the scrolling area.
            const QRectF seen = reach.intersected(atRect);
            if (inSheet && isField(item) && !seen.isEmpty() && !inside(atRect, reach)) {
                fault(QStringLiteral("is cut by the edge of %1").arg(describe(at)));
                return;
            }
            // A field that holds the keyboard takes what is typed: out of view, the typing goes unseen.
            if (isField(item) && item->hasActiveFocus() && !inside(atRect, reach)) {
                fault(QStringLiteral("holds the keyboard out of the view of %1").arg(describe(at)));
                return;
            }
            reach = atRect;
            visible = visible.intersected(atRect);
        } else if (at->clip()) {
            if (!inside(atRect, reach)) {
                fault(QStringLiteral("is cut by %1").arg(describe(at)));
                return;
            }
            visible = visible.intersected(atRect);
        }
    }
    if (!inside(windowRect, reach)) {
        fault(QStringLiteral("lies outside the window %1").arg(rectText(windowRect)));
        return;
    }
    if (kind == QLatin1String("control") && !visible.isEmpty())
        placed_.push_back({item, visible.intersected(windowRect)});
    if (kind == QLatin1String("text") && !visible.isEmpty())
        texts_.push_back({item, glyphRect(item).intersected(visible).intersected(windowRect)});
}

void LayoutCheck::checkAccessible(QQuickItem* item)
{
    // What a screen reader says of the control: a name, and "dimmed" when it takes no input.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (accessible->text(QAccessible::Name).trimmed().isEmpty() && item->property("text").toString().trimmed().isEmpty())
        faults_.push_back({QStringLiteral("control %1 has no accessible name").arg(describe(item))});
    if (!item->isEnabled() && !accessible->state().disabled)
        faults_.push_back({QStringLiteral("control %1 is disabled but reads as enabled").arg(describe(item))});
}

void LayoutCheck::checkText(QQuickItem* item, bool inControl)
{
    if (item->property("text").toString().trimmed().isEmpty())
        return;
    // A control's own label is in place when the control is; it can still be too wide for it.
    if (!inControl)
        checkPlace(item, QStringLiteral("text"));
    // An unelided, unwrapped line wider than its box spills over its neighbours or is cut.
    const bool elides = item->property("elide").toInt() != Qt::ElideNone;
    const bool wraps = item->property("wrapMode").toInt() != 0;
    if (!elides && !wraps && item->implicitWidth() > item->width() + 1)
        faults_.push_back({QStringLiteral("text %1 needs %2 px").arg(describe(item)).arg(item->implicitWidth())});
}

void LayoutCheck::checkOverlaps()
{
    for (size_t i = 0; i < placed_.size(); ++i)
        for (size_t j = i + 1; j < placed_.size(); ++j) {
            const Placed& a = placed_[i];
            const Placed& b = placed_[j];
            if (isAncestor(a.item, b.item) || isAncestor(b.item, a.item))
                continue;
            const QRectF both = a.visible.intersected(b.visible);
            if (both.width() > 1 && both.height() > 1)
                faults_.push_back({QStringLiteral("controls %1 and %2 overlap").arg(describe(a.item), describe(b.item))});
        }
    // A text drawn over a control hides its label and takes no click meant for it.
    for (const Placed& text : texts_)
        for (const Placed& control : placed_) {
            if (isAncestor(control.item, text.item) || isAncestor(text.item, control.item))
                continue;
            const QRectF both = text.visible.intersected(control.visible);
            if (both.width() > 1 && both.height() > 1)
                faults_.push_back(
                    {QStringLiteral("text %1 and control %2 overlap").arg(describe(text.item), describe(control.item))});
        }
}

std::string LayoutCheck::report() const
{
    std::ostringstream out;
    for (const LayoutFault& fault : faults_)
        out << "  " << fault.what.toStdString() << '\n';
    return out.str();
}

} // namespace pindrel::test
