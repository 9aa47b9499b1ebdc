/*
 * Draws a sidebar row from a fill, a symbol, a title and, once the row has been selected, a glow.
 * The parts are made in `build`, when the component completes; until then the setters just store
 * their values, which `build` then reads. Afterwards the work falls into three steps: `restyle`
 * writes what depends on the theme and then runs the other two, `showState` writes the colours for
 * selection and hover, and `place` sets positions and sizes. Clicks and a screen reader's press
 * both end in `activated`; the row does not select itself.
 */
#include "design/kit/NavRow.h"

#include "design/env/ThemeProvider.h"
#include "design/icons/Symbols.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "design/material/SoftShadow.h"
#include "design/theme/Theme.h"

#include <QCursor>
#include <QMouseEvent>
#include <QQmlEngine>

namespace pindrel {
namespace {

constexpr double rowHeight = 34;
constexpr double symbolWidth = 18;
constexpr double navSymbolPoints = 13;
constexpr double bloomBlur = 10;
constexpr double bloomOpacity = 0.4;

const QByteArray navFillQml = "import QtQuick\nRectangle {}\n";
// The row centres its texts by their y; a text's height is its natural height, so that placing it never lays
// it out again.
const QByteArray navSymbolQml =
    "import QtQuick\nText { textFormat: Text.PlainText; horizontalAlignment: Text.AlignHCenter }\n";
// Elided on the right because `place` gives the title a fixed width, which may be less than its
// text needs.
const QByteArray navTitleQml =
    "import QtQuick\nText { textFormat: Text.PlainText; elide: Text.ElideRight }\n";

/// Where a row layout puts an item of `inner` height navCentred in `outer`: on a whole pixel.
double navCentred(double outer, double inner) { return qRound((outer - inner) / 2); }

} // namespace

NavRow::NavRow(QQuickItem* parent) : QQuickItem(parent)
{
    setImplicitSize(160, rowHeight);
    // A Qt Quick item gets no hover or mouse events until it asks for them. Presses of other
    // buttons go on to the items beneath.
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
#if QT_CONFIG(cursor)
    setCursor(Qt::PointingHandCursor);
#endif
}

void NavRow::setItem(const NavItem& item)
{
    if (item == item_)
        return;
    // `rename` takes the old title as well as the new one, so the old one is saved before `item_`
    // is overwritten.
    const QString was = item_.title;
    item_ = item;
    if (built_) {
        writeKitProperty(symbol_, "text", symbolGlyph(item_.systemImage));
        writeKitProperty(title_, "text", item_.title);
        naming_.rename(was, item_.title);
    }
    emit itemChanged();
}

void NavRow::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // Does nothing before `build`, which ends by showing the state stored here.
    showState();
    writeKitProperty(accessible_, "selected", selected_);
    emit isSelectedChanged();
}

void NavRow::setHovering(bool hovering)
{
    if (hovering == hovering_)
        return;
    hovering_ = hovering;
    showState();
    emit hoveringChanged();
}

void NavRow::componentComplete()
{
    // Waiting for completion means the item and selection set by the row's creator are already in
    // place when the parts are made.
    QQuickItem::componentComplete();
    build();
}

void NavRow::build()
{
    QQmlEngine* engine = qmlEngine(this);
    // Builds once. Without an engine `built_` stays false and no part is made.
    if (built_ || !engine)
        return;
    // Set before the parts are made, because their setup functions call `restyle`, and through it
    // `showState` and `place`, which return early while this is false.
    built_ = true;
    theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, &NavRow::restyle);

    // Each part gets its look and text before it completes, so that it lays its text out once.
    fill_ = makeKitItem(*engine, navFillQml, *this, [](QQuickItem&) {});
    // The setup function stores the pointer itself, since `restyle` needs it before `makeKitItem`
    // has returned.
    symbol_ = makeKitItem(*engine, navSymbolQml, *this, [this](QQuickItem& symbol) {
        symbol_ = &symbol;
        writeKitProperty(symbol_, "text", symbolGlyph(item_.systemImage));
        restyle();
    });
    title_ = makeKitItem(*engine, navTitleQml, *this, [this](QQuickItem& title) {
        title_ = &title;
        writeKitProperty(title_, "text", item_.title);
        restyle();
    });
    // A new font or text can change a text's natural height, and its y is worked out from that
    // height.
    for (QQuickItem* text : {symbol_, title_})
        if (text)
            connect(text, &QQuickItem::implicitHeightChanged, this, &NavRow::place);

    // Every window starts with a dozen rows and most sessions have no screen reader: the kit names the row
    // once one listens, and the row then adds its selection and press.
    naming_.complete(*this, QAccessible::PageTab, item_.title, [this](QObject& attached) {
        accessible_ = &attached;
        writeKitProperty(accessible_, "selected", selected_);
        writeKitProperty(accessible_, "selectable", true);
        // The attached object is known here only as a QObject, so its signal is connected by name,
        // straight on to the signal a click emits.
        connect(accessible_, SIGNAL(pressAction()), this, SIGNAL(activated()));
    });
    restyle();
    place();
}

void NavRow::restyle()
{
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    QFont symbolFont(symbolFontFamily());
    symbolFont.setPixelSize(qRound(symbolPixelSize(navSymbolPoints)));
    writeKitProperty(symbol_, "font", symbolFont);
    writeKitProperty(title_, "font", theme.type.body);
    writeKitProperty(fill_, "radius", theme.metrics.radiusMedium);
    // `showState` sets the glow's radius and colour only when it makes it, so a glow that already
    // exists takes the new theme's here.
    if (bloom_) {
        bloom_->setCornerRadius(theme.metrics.radiusMedium);
        bloom_->setColor(theme.palette.accentGlow);
    }
    showState();
    place();
}

// Selection wins over hover: a selected row under the pointer keeps the accent fill.
void NavRow::showState()
{
    if (!built_)
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    const Palette& palette = theme.palette;
    writeKitProperty(fill_, "color", selected_ ? palette.accentSoft : hovering_ ? palette.rowHover : QColor(Qt::transparent));
    if (fill_) {
        // A Rectangle's border is an object of its own, so it is read first and then written to. A
        // width of 0 draws no line.
        QObject* border = kitProperty(*fill_, "border").read(fill_).value<QObject*>();
        writeKitProperty(border, "width", selected_ ? theme.metrics.hairline : 0.0);
        writeKitProperty(border, "color", palette.accentHairline);
    }
    writeKitProperty(symbol_, "color", selected_ ? palette.accent.base : palette.textSecondary);
    writeKitProperty(title_, "color", selected_ ? palette.textPrimary : palette.textSecondary);

    // The glow shows behind the selected row only; the others never make it.
    if (selected_ && !bloom_) {
        // Needs its size now, as `place` may not run again until the row is resized. A new child
        // is drawn above its earlier siblings, so without `stackBefore` the glow would cover the
        // fill and texts.
        bloom_ = new SoftShadow(this);
        bloom_->setBlur(bloomBlur);
        bloom_->setOpacity(bloomOpacity);
        bloom_->setCornerRadius(theme.metrics.radiusMedium);
        bloom_->setColor(palette.accentGlow);
        bloom_->setSize(size());
        if (fill_)
            bloom_->stackBefore(fill_);
    }
    // Once made, the glow is kept and only hidden, ready for the next selection.
    if (bloom_)
        bloom_->setVisible(selected_);
}

// Heights are centred to whole pixels: a symbol 15 high in a row of 34 leaves 9.5 above it, which
// rounds to a y of 10.
void NavRow::place()
{
    if (!built_)
        return;
    const Metrics metrics = theme_ ? theme_->metrics() : Theme::preview().metrics;
    const double h = height();
    if (fill_)
        fill_->setSize(size());
    if (bloom_)
        bloom_->setSize(size());
    const double left = metrics.space5;
    if (symbol_) {
        symbol_->setX(left);
        symbol_->setWidth(symbolWidth);
        symbol_->setY(navCentred(h, symbol_->implicitHeight()));
    }
    if (title_) {
        // The title starts after the gap, the symbol and another gap, and leaves one more gap at
        // the right. With a `space5` of 10 and a row 160 wide, x is 38 and the width 112. In a
        // very narrow row the width stops at 0 instead of going negative.
        const double x = left + symbolWidth + metrics.space5;
        title_->setX(x);
        title_->setWidth(qMax(0.0, width() - x - metrics.space5));
        title_->setY(navCentred(h, title_->implicitHeight()));
    }
}

void NavRow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The parts are children and move along with the row, so only a change of size needs a new
    // layout.
    if (newGeometry.size() != oldGeometry.size())
        place();
}

void NavRow::hoverEnterEvent(QHoverEvent*) { setHovering(true); }

void NavRow::hoverLeaveEvent(QHoverEvent*) { setHovering(false); }

// Accepting the press makes this row receive the release, where the click is decided.
void NavRow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void NavRow::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Letting go outside the row cancels the click.
    if (contains(event->position()))
        emit activated();
}

} // namespace pindrel
