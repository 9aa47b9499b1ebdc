#include "features/comparisons/review/ReviewCell.h"

#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "features/comparisons/review/ReviewGridLook.h"
#include "features/comparisons/review/RowReviewModel.h"
#include "features/comparisons/text/ComparisonsWords.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>

namespace pindrel {
namespace {

/// A value: one line of plain text cut at its end.
void valueLook(QQuickItem& text) { styleTextLine(text, TextLine::elided); }
/// The same, read out by a screen reader: made only while one listens.
const QByteArray spokenValueText = "import QtQuick\nText { textFormat: Text.PlainText; wrapMode: Text.NoWrap; "
                                   "elide: Text.ElideRight; maximumLineCount: 1; "
                                   "Accessible.role: Accessible.StaticText; Accessible.name: text }\n";
constexpr qreal fillRadius = 3;

/// Where an item's vertical centre falls as anchors place it: on a whole pixel for an odd height.
qreal centreOf(qreal height)
{
    return qRound(height) % 2 ? (height + 1) / 2 : height / 2;
}

} // namespace

ReviewCell::ReviewCell(QQuickItem* parent) : ReviewGridItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &ReviewGridItem::lookChanged, this, [this] {
        if (look_)
            connect(look_, &ReviewGridLook::viewChanged, this, &ReviewCell::followView, Qt::UniqueConnection);
        followView();
    });
}

void ReviewCell::followView()
{
    // The cells of a row tile it, so exactly one of them holds the view's left edge.
    const bool leads = look_ && width() > 0 && x() <= look_->viewLeft() && look_->viewLeft() < x() + width();
    if (leads || drawsRule_)
        update();
    drawsRule_ = leads;
}

void ReviewCell::setAt(const QModelIndex& at)
{
    const auto* rows = qobject_cast<const ReviewRows*>(at.model());
    ReviewRows::Shown shown = rows ? rows->shownAt(at.row(), at.column()) : ReviewRows::Shown{};
    const bool moved = at.row() != at_.row() || at.column() != at_.column();
    at_ = at;
    const bool otherKind = shown.cell != shown_.cell;
    const bool otherInclusion = shown.included != shown_.included;
    const bool otherText = shown.display != shown_.display;
    const bool changed = otherKind || otherInclusion || otherText || shown.differs != shown_.differs;
    const bool otherHelp = otherKind || (shown.cell == reviewcolumns::Cell::mark ? otherInclusion : otherText);
    if (changed)
        shown_ = std::move(shown);
    if (otherInclusion)
        emit includedChanged();
    if (otherHelp)
        emit helpChanged();
    if (otherKind)
        // The view reads the height of a cell it hands on before the cell redraws.
        fitHeight();
    if (changed)
        changeContent();
    else if (moved)
        emit contentChanged();
}

QString ReviewCell::help() const
{
    return isMark() ? ComparisonsWords::includeHelp(shown_.included) : shown_.display;
}

void ReviewCell::toggle()
{
    if (look_ && look_->review())
        look_->review()->setRow(at_.row(), !shown_.included);
}

void ReviewCell::dress()
{
    setOpacity(shown_.included ? 1 : 0.4);
    if (isMark())
        showMark();
    else
        showValue();
}

void ReviewCell::settle()
{
    if (label_ && !isMark()) {
        // The first value measures the line for all; a text completing lays out only to its width.
        if (look_->lineHeight() <= 0)
            look_->noteLineHeight(label_->implicitHeight());
        labelHeight_ = look_->lineHeight();
    }
    fitHeight();
    place();
    update();
}

void ReviewCell::fitHeight()
{
    // A mark cell is as tall as a value's: the box or the value's line, whichever is taller.
    if (!look_ || !isComponentComplete())
        return;
    const qreal line = labelHeight_ > 0 ? labelHeight_ : look_->lineHeight();
    setImplicitHeight(std::max(ReviewGridLook::boxHeight, line + 4) + 2 * look_->style().space3);
}

void ReviewCell::showValue()
{
    if (box_) {
        disconnect(box_, nullptr, this, nullptr);
        look_->giveBack(box_);
        box_ = nullptr;
        symbol_ = nullptr;
        spoken_ = nullptr;
    }
    const ReviewGridLook::Style& style = look_->style();
    const qreal natural = look_->naturalWidth(cell());
    const QColor colour = !shown_.differs                          ? style.textSecondary
                        : shown_.cell == reviewcolumns::Cell::target ? style.warnOnSoft
                                                                   : style.textPrimary;
    if (shown_.differs) {
        // Made from Rectangle's type: a fill runs no document and makes no context of its own.
        if (!fill_)
            fill_ = makeQuickItem(*qmlEngine(this), "QtQuick", "QQuickRectangle", *this, [&](QQuickItem& fill) {
                fill.setWidth(natural - style.space3);
                setKitProperty(fill, "radius", fillRadius);
                setKitProperty(fill, "color", style.warnSoft);
            });
        if (fill_) {
            fill_->setVisible(true);
            fill_->setWidth(natural - style.space3);
            setKitProperty(*fill_, "color", style.warnSoft);
            // Under the text, as the first child.
            if (label_)
                fill_->stackBefore(label_);
        }
    } else if (fill_) {
        fill_->setVisible(false);
    }
    dressText([&](QQuickItem& label) {
        label.setX(style.space3);
        label.setWidth(natural - 3 * style.space3);
        writeKitProperty(&label, "font", style.mono);
        writeKitProperty(&label, "color", colour);
        writeKitProperty(&label, "text", shown_.display);
    });
}

void ReviewCell::dressText(const std::function<void(QQuickItem&)>& dress)
{
    dressing_ = true;
    dressLabel(valueLook, spokenValueText, dress);
    dressing_ = false;
    if (!label_)
        return;
    if (watched_ != label_) {
        watched_ = label_;
        connect(label_, &QQuickItem::implicitHeightChanged, this, [this] {
            // A font that lands later changes the line: every cell lays itself out again. A text completing
            // before its cell is laid out as the cell completes.
            if (dressing_ || !isComponentComplete() || !look_ || label_->implicitHeight() == labelHeight_)
                return;
            look_->noteLineHeight(label_->implicitHeight());
            refresh();
        });
    }
    label_->setVisible(true);
}

void ReviewCell::showMark()
{
    // The value's text waits hidden: a cell the view hands from column to column keeps its face.
    if (label_)
        label_->setVisible(false);
    if (fill_)
        fill_->setVisible(false);
    if (!box_) {
        box_ = look_->takeBox(*this, shown_.included);
        if (!box_)
            return;
        symbol_ = kitProperty(*box_, "contentItem").read(box_).value<QQuickItem*>();
        spoken_ = accessibleAttached(*box_);
        // The cell the box answers for, for whoever finds the box first.
        box_->setProperty("line", QVariant::fromValue<QObject*>(this));
        connect(box_, SIGNAL(clicked()), this, SLOT(toggle()));
    }
    box_->setWidth(look_->checkWidth());
    dressBox();
}

void ReviewCell::dressBox()
{
    const QString said = help();
    setKitProperty(*box_, "checked", shown_.included);
    // The name also as the box's (undrawn) text, which Qt Quick reads out over the name.
    setKitProperty(*box_, "text", said);
    if (spoken_) {
        setKitProperty(*spoken_, "name", said);
        setKitProperty(*spoken_, "checked", shown_.included);
    }
    if (symbol_)
        look_->dressSymbol(*symbol_, shown_.included);
}

void ReviewCell::place()
{
    const qreal middle = centreOf(height());
    if (box_) {
        box_->setX(look_ ? look_->style().inset : 0);
        box_->setY(middle - centreOf(box_->height()));
    }
    if (label_) {
        label_->setHeight(labelHeight_);
        label_->setY(middle - centreOf(labelHeight_));
    }
    if (fill_) {
        fill_->setHeight(labelHeight_ + 4);
        fill_->setY(middle - centreOf(labelHeight_ + 4));
    }
}

void ReviewCell::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        place();
    if (newGeometry != oldGeometry)
        followView();
}

QSGNode* ReviewCell::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The row's rule, one hairline along the bottom across the view (the view clips it); cells of a row share
    // its include state, so the one drawing it is as faint as the others.
    auto* rule = static_cast<QSGRectangleNode*>(old);
    if (!look_ || !drawsRule_ || width() <= 0 || height() <= 0) {
        delete rule;
        return nullptr;
    }
    if (!rule)
        rule = window()->createRectangleNode();
    const ReviewGridLook::Style& style = look_->style();
    // A cell handed on keeps its rule; setting it again would mark it for repainting.
    const QRectF line(look_->viewLeft() - x(), height() - style.hairlineWidth, look_->viewWidth(),
                      style.hairlineWidth);
    if (rule->rect() != line)
        rule->setRect(line);
    if (rule->color() != style.hairline)
        rule->setColor(style.hairline);
    return rule;
}

} // namespace pindrel
