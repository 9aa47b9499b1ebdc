/*
 * Shows one line of cell text through a single child Text item, created when the component
 * completes. Setters for kind, emphasis and tint lead to restyle(), which picks font and colour;
 * those for text and visibility lead to reshow(), which fits the string to the width. A new font
 * leads restyle() on into reshow(), because the fit depends on it. Before completion label_ is
 * null, so setters do little more than store values. The height follows the parent item until the
 * caller gives one, and settingHeight_ tells the cell's own height writes from the caller's.
 */
#include "design/kit/TableCellText.h"

#include "design/kit/TableStyle.h"
#include "design/kit/KitItems.h"
#include "design/theme/Theme.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QQmlEngine>

namespace pindrel {
TableCellText::TableCellText(QQuickItem* parent) : QQuickItem(parent) {}

void TableCellText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
    // accessibleText() falls back to text_, so a new text changes it too, but only while no
    // accessible text was given.
    if (!accessibleText_)
        emit accessibleTextChanged();
    reshow();
}

void TableCellText::setKind(ColumnKind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    restyle();
}

void TableCellText::setEmphasis(CellEmphasis emphasis)
{
    if (emphasis == emphasis_)
        return;
    emphasis_ = emphasis;
    restyle();
}

void TableCellText::setTint(const QColor& tint)
{
    if (tint == tint_)
        return;
    tint_ = tint;
    restyle();
}

void TableCellText::setTinted(bool tinted)
{
    if (tinted == tinted_)
        return;
    tinted_ = tinted;
    restyle();
}

void TableCellText::setHorizontalAlignment(int alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    if (label_)
        kitProperty(*label_, "horizontalAlignment").write(label_, alignment);
    emit horizontalAlignmentChanged();
}

void TableCellText::setAccessibleText(const QString& text)
{
    // An empty string counts as given: it is stored, and accessibleText() then returns it instead
    // of falling back to the text.
    if (accessibleText_ && *accessibleText_ == text)
        return;
    accessibleText_ = text;
    emit accessibleTextChanged();
}

void TableCellText::setShows(bool shows)
{
    if (shows == shows_)
        return;
    shows_ = shows;
    if (label_)
        label_->setVisible(shows);
    emit showsChanged();
    reshow();
}

qreal TableCellText::contentWidth() const
{
    return label_ ? kitProperty(*label_, "contentWidth").read(label_).toReal() : 0;
}

void TableCellText::componentComplete()
{
    // The base call marks the item complete, and restyle() does nothing until that is so.
    QQuickItem::componentComplete();
    QQmlEngine* engine = qmlEngine(this);
    if (engine)
        theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, &TableCellText::restyle);
    // Must precede makeLabel(), which hands font_, color_ and drawsAsMeasured_ to the new Text.
    restyle();
    if (engine)
        makeLabel();
    // A parent passed to the constructor is set before this class's itemChange() can be reached,
    // so its height is taken up here.
    followParent();
}

void TableCellText::makeLabel()
{
    const QFontMetricsF metrics(font_);
    label_ = makeTextLine(*qmlEngine(this), TextLine::plain, *this, [&](QQuickItem& label) {
        label.setSize(size());
        label.setVisible(shows_);
        kitProperty(label, "font").write(&label, font_);
        kitProperty(label, "color").write(&label, color_);
        if (alignment_ != Qt::AlignLeft)
            kitProperty(label, "horizontalAlignment").write(&label, alignment_);
        fit_.show(label, shows_ ? text_ : QString(), width(), {font_, metrics, drawsAsMeasured_}, false);
    });
    if (!label_)
        return;
    fit_.settle(*label_, width(), metrics);
    // Below whatever the caller put inside the cell, as if declared first.
    if (const QList<QQuickItem*> children = childItems(); children.size() > 1 && children.first() != label_)
        label_->stackBefore(children.first());
    setOwnImplicitHeight();
    // Looked up by name once and shared by all cells, since the signal is the same for each
    // instance.
    static const QMetaMethod contentWidthSignal =
        staticMetaObject.method(staticMetaObject.indexOfSignal("contentWidthChanged()"));
    // The Text's content size, width and height, comes with each layout; asking it for its implicit size would
    // lay it out again.
    connect(label_, kitProperty(*label_, "contentWidth").notifySignal(), this, contentWidthSignal);
    connect(this, &TableCellText::contentWidthChanged, this, &TableCellText::setOwnImplicitHeight);
    // The label was filled through fit_ directly rather than through reshow(), so shownText_
    // catches up here.
    if (fit_.shown() != shownText_) {
        shownText_ = fit_.shown();
        emit shownTextChanged();
    }
}

void TableCellText::restyle()
{
    // A cell in the making is styled once, when complete.
    if (!isComponentComplete())
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    const QFont font = cellFont(kind_, theme.type);
    const QColor color = cellColor(emphasis_, tinted_ ? std::optional(tint_) : std::nullopt, theme.palette);
    // Without a label the pass goes on even when nothing differs, so the first styling is never
    // skipped.
    if (font == font_ && color == color_ && label_)
        return;
    // Compared before font_ is overwritten. A change of colour alone leaves the fit valid and
    // skips the measuring.
    const bool refit = font != font_;
    if (refit)
        drawsAsMeasured_ = drawsAsMeasured(*this, font);
    font_ = font;
    color_ = color;
    if (label_) {
        kitProperty(*label_, "font").write(label_, font_);
        kitProperty(*label_, "color").write(label_, color_);
    }
    emit lookChanged();
    if (refit)
        reshow();
}

// Refits the text to the current width and keeps a copy of the result, so that shownTextChanged
// fires only when the visible string differs. Widening a cell whose text already fits, for
// instance, stays silent.
void TableCellText::reshow()
{
    if (!label_)
        return;
    const QFontMetricsF metrics(font_);
    fit_.show(*label_, shows_ ? text_ : QString(), width(), {font_, metrics, drawsAsMeasured_});
    if (fit_.shown() == shownText_)
        return;
    shownText_ = fit_.shown();
    emit shownTextChanged();
}

void TableCellText::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A height change made outside the cell's own setters is the caller's. The flag is never
    // cleared again, so from then on the parent's height is ignored.
    if (newGeometry.height() != oldGeometry.height() && !settingHeight_)
        heightGiven_ = true;
    if (!label_)
        return;
    label_->setSize(newGeometry.size());
    // The fit of a single line depends on the width alone, so a change of height needs no refit.
    if (newGeometry.width() != oldGeometry.width())
        reshow();
}

void TableCellText::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        followParent();
}

void TableCellText::followParent()
{
    // Dropped first, so that a cell moved to another item stops following the old one.
    disconnect(parentHeight_);
    // A height of the caller's own, given or bound, holds.
    if (heightGiven_ || bindableHeight().hasBinding()) {
        heightGiven_ = true;
        return;
    }
    QQuickItem* parent = parentItem();
    if (!parent) {
        // Items torn down after the application no longer measure text: the font database is gone.
        if (!QCoreApplication::instance() || QCoreApplication::closingDown())
            return;
        // Without a parent the cell falls back to its implicit height; the flag keeps this from
        // counting as a height given by the caller.
        settingHeight_ = true;
        resetHeight();
        settingHeight_ = false;
        return;
    }
    setOwnHeight(parent->height());
    parentHeight_ = connect(parent, &QQuickItem::heightChanged, this, [this] {
        // Checked again at each change, because a binding may have been added since the connection
        // was made, and one that yields the current height causes no geometry change to notice.
        if (heightGiven_ || bindableHeight().hasBinding()) {
            heightGiven_ = true;
            disconnect(parentHeight_);
            return;
        }
        setOwnHeight(parentItem()->height());
    });
}

// setHeight() runs geometryChange() before it returns, so the flag has to be up around the call;
// otherwise the cell would take its own write for the caller's.
void TableCellText::setOwnHeight(qreal height)
{
    settingHeight_ = true;
    setHeight(height);
    settingHeight_ = false;
}

void TableCellText::setOwnImplicitHeight()
{
    if (!label_)
        return;
    // While no height is set, a new implicit height also changes the actual height, so it needs
    // the same flag.
    settingHeight_ = true;
    // One line without padding: its content height is its implicit height.
    setImplicitHeight(kitProperty(*label_, "contentHeight").read(label_).toReal());
    settingHeight_ = false;
}

} // namespace pindrel
