/*
 * A button that shows one glyph and reacts to pointer, keyboard and focus. The event handlers go
 * through `setHovering`, `setPressed` and `setVisualFocus`, which ignore a repeated value and
 * otherwise update the state, the parts that show it and the signal. The glyph is made at
 * completion; the hover fill, focus ring and tool tip are made when first needed and then kept, so
 * code that touches a part has to allow for null. From the bottom up, the stack is fill, ring,
 * glyph.
 */
#include "design/kit/GlyphButton.h"

#include "design/env/ThemeProvider.h"
#include "design/icons/Symbols.h"
#include "design/kit/KitItems.h"
#include "design/theme/Theme.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>

#include <optional>

namespace pindrel {
namespace {

constexpr double glyphPoints = 11;

const QByteArray fillQml = "import QtQuick\nRectangle {}\n";
const QByteArray ringQml = "import Pindrel.Design\nFocusRing {}\n";

bool isReturn(const QKeyEvent& key)
{
    // Enter on the keypad carries the keypad modifier, so that one is masked out. Return with Ctrl
    // or Shift does not count, while `clicksOn` takes Space with any modifier.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool clicksOn(const QKeyEvent& key) { return key.key() == Qt::Key_Space || isReturn(key); }

/// The application's font in the symbols' family and size; made again only when the application's font changes.
const QFont& glyphFont()
{
    static std::optional<QFont> from;
    static QFont font;
    // A default-made `QFont` is the application's current font. `from` starts empty and so differs
    // from it, which makes the first call build the font.
    if (const QFont application; application != from) {
        from = application;
        font = application;
        font.setFamily(symbolFontFamily());
        font.setPixelSize(qRound(symbolPixelSize(glyphPoints)));
    }
    return font;
}

} // namespace

GlyphButton::GlyphButton(QQuickItem* parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setImplicitSize(22, 22);
}

void GlyphButton::setSystemImage(const QString& name)
{
    if (name == systemImage_)
        return;
    systemImage_ = name;
    // Before completion there is no glyph yet; `componentComplete` reads the stored name when it
    // makes one.
    if (glyph_)
        setKitProperty(*glyph_, "text", symbolGlyph(name));
    emit systemImageChanged();
}

void GlyphButton::setHelp(const QString& help)
{
    if (help == help_)
        return;
    // Needs the old text as well as the new, so it runs before `help_` is overwritten.
    naming_.rename(help_, help);
    help_ = help;
    emit helpChanged();
}

void GlyphButton::componentComplete()
{
    QQuickItem::componentComplete();
    // Done ahead of the engine check, so that a button without an engine still sets up its naming
    // though it gets no glyph.
    naming_.complete(*this, QAccessible::Button, help_);
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, &GlyphButton::restyle);
    glyph_ = makeKitText(*engine, *this, [this](QQuickItem& glyph) {
        setKitProperty(glyph, "textFormat", int(Qt::PlainText));
        setKitProperty(glyph, "horizontalAlignment", int(Qt::AlignHCenter));
        setKitProperty(glyph, "verticalAlignment", int(Qt::AlignVCenter));
        setKitProperty(glyph, "font", glyphFont());
        setKitProperty(glyph, "text", symbolGlyph(systemImage_));
        setKitProperty(glyph, "color", glyphColor());
        glyph.setSize(size());
    });
}

const Theme& GlyphButton::theme() const { return theme_ ? theme_->theme() : Theme::preview(); }

QColor GlyphButton::glyphColor() const
{
    return hovering_ ? theme().palette.textPrimary : theme().palette.textTertiary;
}

void GlyphButton::restyle()
{
    const Theme& theme = this->theme();
    if (glyph_)
        setKitProperty(*glyph_, "color", glyphColor());
    if (fill_) {
        kitProperty(*fill_, "color").write(fill_, theme.palette.rowHover);
        kitProperty(*fill_, "radius").write(fill_, theme.metrics.radiusSmall);
    }
    if (ring_)
        kitProperty(*ring_, "radius").write(ring_, theme.metrics.radiusSmall);
}

void GlyphButton::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move leaves the parts alone, since they are children and move along.
    if (newGeometry.size() == oldGeometry.size())
        return;
    // The parts have no bindings to the button's size. Each takes the current size when it is made
    // and is kept in step here.
    for (QQuickItem* part : {glyph_, fill_, ring_, tip_})
        if (part)
            part->setSize(newGeometry.size());
}

void GlyphButton::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // A hidden or disabled button hears no pointer any more, so it hears no leave or release either.
    if ((change == ItemVisibleHasChanged || change == ItemEnabledHasChanged) && !(isVisible() && isEnabled())) {
        // This also hides the fill and the tool tip, as any end of a hover does.
        setHovering(false);
        setPressed(false);
    }
}

bool GlyphButton::event(QEvent* event)
{
    // The focused button keeps Return from any shortcut.
    if (event->type() == QEvent::ShortcutOverride && isReturn(*static_cast<QKeyEvent*>(event))) {
        // An accepted override makes Qt deliver the key as an ordinary press, which then reaches
        // `keyPressEvent`.
        event->accept();
        return true;
    }
    return QQuickItem::event(event);
}

void GlyphButton::setHovering(bool hovering)
{
    if (hovering == hovering_)
        return;
    hovering_ = hovering;
    if (hovering_)
        showFill();
    if (fill_)
        fill_->setVisible(hovering_);
    // Has to follow `showFill`, which makes the rectangle with its default colour and corners. It
    // also switches the glyph between its two colours.
    restyle();
    showTip(hovering_);
    emit hoveringChanged();
}

void GlyphButton::setPressed(bool pressed)
{
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    emit pressedChanged();
}

void GlyphButton::setVisualFocus(bool visual)
{
    if (visual == visualFocus_)
        return;
    visualFocus_ = visual;
    if (visualFocus_)
        showRing();
    if (ring_)
        ring_->setVisible(visualFocus_);
    emit visualFocusChanged();
}

void GlyphButton::showFill()
{
    QQmlEngine* engine = qmlEngine(this);
    // Without an engine or before completion no fill is made, and a hover already under way gets
    // none later: the next change of hover tries again.
    if (fill_ || !engine || !isComponentComplete())
        return;
    fill_ = makeKitItem(*engine, fillQml, *this, [this](QQuickItem& fill) { fill.setSize(size()); });
    // Under the focus ring and the glyph.
    if (fill_ && (ring_ || glyph_))
        fill_->stackBefore(ring_ ? ring_ : glyph_);
}

void GlyphButton::showRing()
{
    QQmlEngine* engine = qmlEngine(this);
    if (ring_ || !engine || !isComponentComplete())
        return;
    ring_ = makeKitItem(*engine, ringQml, *this, [this](QQuickItem& ring) {
        ring.setSize(size());
        kitProperty(ring, "radius").write(&ring, theme().metrics.radiusSmall);
    });
    // Over the hover fill, under the glyph.
    if (ring_ && glyph_)
        ring_->stackBefore(glyph_);
    restyle();
}

void GlyphButton::showTip(bool shown)
{
    if (!shown) {
        if (tip_)
            QMetaObject::invokeMethod(tip_, "hide");
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    if (help_.isEmpty() || !engine)
        return;
    // Made at the first hover that has a help text, then reused. The text goes along with each
    // `show` call, so a changed help appears at the next hover.
    if (!tip_)
        tip_ = makeKitItem(*engine, toolTipAnchor, *this, [this](QQuickItem& tip) { tip.setSize(size()); });
    if (tip_)
        QMetaObject::invokeMethod(tip_, "show", Q_ARG(QString, help_));
}

void GlyphButton::hoverEnterEvent(QHoverEvent* event)
{
    setHovering(true);
    // The row under the button keeps its hover.
    event->ignore();
}

void GlyphButton::hoverLeaveEvent(QHoverEvent* event)
{
    setHovering(false);
    event->ignore();
}

void GlyphButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The mouse reason lets `focusInEvent` tell this from focus by keyboard and show no ring.
    forceActiveFocus(Qt::MouseFocusReason);
    setPressed(true);
    event->accept();
}

void GlyphButton::mouseMoveEvent(QMouseEvent* event)
{
    // Dragged off, the press lets go; dragged back on, it holds again.
    setPressed(contains(event->position()));
    event->accept();
}

void GlyphButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Kept before the press is cleared, so that `clicked` goes out with the button already
    // released. A press that was dragged off is no longer held here and gives no click.
    const bool wasPressed = pressed_;
    setPressed(false);
    if (wasPressed && contains(event->position()))
        emit clicked();
}

// Another item took the mouse over, so no release will come; the press ends without a click.
void GlyphButton::mouseUngrabEvent() { setPressed(false); }

void GlyphButton::keyPressEvent(QKeyEvent* event)
{
    if (!clicksOn(*event)) {
        event->ignore();
        return;
    }
    // Repeats are taken but press nothing, so a key held down gives a single click, at its
    // release.
    if (!event->isAutoRepeat())
        setPressed(true);
    event->accept();
}

void GlyphButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!clicksOn(*event)) {
        event->ignore();
        return;
    }
    event->accept();
    // Without a press made here there is no click, for example when the key went down in another
    // item and focus moved over before its release.
    if (event->isAutoRepeat() || !pressed_)
        return;
    setPressed(false);
    emit clicked();
}

void GlyphButton::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Only focus that came by Tab, Backtab or a shortcut shows the ring. Any other reason, such as
    // the window becoming active again, turns it off.
    setVisualFocus(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason);
}

void GlyphButton::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
    // The release of a key still held goes to whatever has focus next, so the press would
    // otherwise stay on.
    setPressed(false);
}

} // namespace pindrel
