#include "features/comparisons/review/ReviewGridLook.h"

#include "design/icons/Symbols.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "design/theme/StatusRole.h"
#include "design/theme/Theme.h"
#include "features/comparisons/review/RowReviewModel.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace pindrel {
namespace {

constexpr double symbolPoints = 12;

} // namespace

ReviewGridLook::ReviewGridLook(QObject* parent) : QObject(parent), readerListening_(QAccessible::isActive())
{
    QAccessible::installActivationObserver(this);
    restyle();
}

ReviewGridLook::~ReviewGridLook()
{
    QAccessible::removeActivationObserver(this);
}

void ReviewGridLook::accessibilityActiveChanged(bool active)
{
    if (active == readerListening_)
        return;
    readerListening_ = active;
    emit changed();
}

RowReviewModel* ReviewGridLook::review() const
{
    return review_;
}

void ReviewGridLook::setReview(RowReviewModel* review)
{
    if (review == review_)
        return;
    review_ = review;
    emit reviewChanged();
}

void ReviewGridLook::setCheckWidth(qreal width)
{
    if (qFuzzyCompare(width, checkWidth_))
        return;
    checkWidth_ = width;
    emit changed();
}

void ReviewGridLook::setKeyWidth(qreal width)
{
    if (qFuzzyCompare(width, keyWidth_))
        return;
    keyWidth_ = width;
    emit changed();
}

void ReviewGridLook::setSideWidth(qreal width)
{
    if (qFuzzyCompare(width, sideWidth_))
        return;
    sideWidth_ = width;
    emit changed();
}

void ReviewGridLook::setViewLeft(qreal left)
{
    if (left == viewLeft_)
        return;
    viewLeft_ = left;
    emit viewChanged();
}

void ReviewGridLook::setViewWidth(qreal width)
{
    if (width == viewWidth_)
        return;
    viewWidth_ = width;
    emit viewChanged();
}

void ReviewGridLook::noteLineHeight(qreal height)
{
    if (height == lineHeight_)
        return;
    const bool first = lineHeight_ <= 0;
    lineHeight_ = height;
    if (!first)
        emit changed();
}

qreal ReviewGridLook::naturalWidth(const QString& cell) const
{
    return cell == QLatin1String("key") ? keyWidth_ : sideWidth_;
}

void ReviewGridLook::componentComplete()
{
    if (QQmlEngine* engine = qmlEngine(this))
        theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, [this] {
            restyle();
            emit changed();
        });
    restyle();
}

void ReviewGridLook::restyle()
{
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    const StatusColors warn = colors(StatusRole::warn, theme.palette);
    // The face may have changed: the next value measures the line again.
    lineHeight_ = 0;
    style_.mono = theme.type.mono;
    style_.caption = theme.type.caption;
    style_.textPrimary = theme.palette.textPrimary;
    style_.textSecondary = theme.palette.textSecondary;
    style_.textTertiary = theme.palette.textTertiary;
    style_.keyLabel = theme.palette.accent.onSurface;
    style_.warnSoft = warn.soft;
    style_.warnOnSoft = warn.onSoft;
    style_.hairline = theme.palette.hairline;
    style_.accent = theme.palette.accent.base;
    if (style_.includedGlyph.isEmpty()) {
        style_.includedGlyph = symbolGlyph(QStringLiteral("checkmark.square.fill"));
        style_.excludedGlyph = symbolGlyph(QStringLiteral("square"));
        // The application's font in the symbols' family and size, made once for every box.
        style_.symbol = QFont();
        style_.symbol.setFamily(symbolFontFamily());
        style_.symbol.setPixelSize(qRound(symbolPixelSize(symbolPoints)));
    }
    style_.space3 = theme.metrics.space3;
    style_.inset = theme.metrics.space5;
    style_.hairlineWidth = theme.metrics.hairline;
}

void ReviewGridLook::dressSymbol(QQuickItem& symbol, bool included) const
{
    setKitProperty(symbol, "color", included ? style_.accent : style_.textTertiary);
    setKitProperty(symbol, "text", included ? style_.includedGlyph : style_.excludedGlyph);
}

QQuickItem* ReviewGridLook::takeBox(QQuickItem& cell, bool included)
{
    while (!spareBoxes_.empty()) {
        QPointer<QQuickItem> box = spareBoxes_.back();
        spareBoxes_.pop_back();
        if (!box)
            continue;
        box->setParent(&cell);
        box->setParentItem(&cell);
        box->setVisible(true);
        return box;
    }
    QQmlEngine* engine = qmlEngine(&cell);
    if (!engine)
        return nullptr;
    // A check box by class, so that assistive technology reads it as one even after a screen reader starts
    // (Qt Quick then writes each control's own role and state over any set on it). It does not check itself:
    // the cell writes the row's include state, which the model owns. Made from its type with its glyph as
    // its content, so a box runs no document and makes no context of its own.
    return makeQuickItem(*engine, "QtQuick.Templates", "QQuickCheckBox", cell, [&](QQuickItem& box) {
        box.setSize(QSizeF(checkWidth_, boxHeight));
        setKitProperty(box, "checkable", false);
        // Sized and dressed for the row before it completes, so that it lays its glyph out once: the box
        // gives its content its own size.
        QQuickItem* symbol = makeKitText(*engine, box, [&](QQuickItem& made) {
            made.setSize(box.size());
            setKitProperty(made, "textFormat", int(Qt::PlainText));
            setKitProperty(made, "horizontalAlignment", int(Qt::AlignHCenter));
            setKitProperty(made, "verticalAlignment", int(Qt::AlignVCenter));
            setKitProperty(made, "font", style_.symbol);
            dressSymbol(made, included);
        });
        setKitProperty(box, "contentItem", symbol);
        // Read as a check box from the start, as a document's `Accessible.role` would have it.
        if (QObject* accessible = accessibleAttached(box)) {
            kitProperty(*accessible, "role").write(accessible, QVariant::fromValue(QAccessible::CheckBox));
            setKitProperty(*accessible, "checkable", true);
        }
    });
}

void ReviewGridLook::giveBack(QQuickItem* box)
{
    if (!box)
        return;
    box->setVisible(false);
    box->setParentItem(nullptr);
    box->setParent(this);
    spareBoxes_.emplace_back(box);
}

} // namespace pindrel
