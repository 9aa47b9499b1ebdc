#include "features/snapshots/runview/SnapshotTableProgress.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/KitItems.h"
#include "design/theme/Theme.h"
#include "features/snapshots/runview/SnapshotTableBar.h"

#include <QQmlEngine>

#include <algorithm>

namespace pindrel {
namespace {

// Centred on the cell's height as the kit's texts are, by their anchor.
const QByteArray labelQml = "import QtQuick\nText { textFormat: Text.PlainText; anchors.verticalCenter: parent.verticalCenter }\n";
const QByteArray errorQml = "import QtQuick\n"
                            "Text { textFormat: Text.PlainText; maximumLineCount: 2; wrapMode: Text.Wrap;"
                            " elide: Text.ElideRight; anchors.verticalCenter: parent.verticalCenter }\n";

/// The width of the label at the bar's end.
constexpr double barLabelWidth = 34;
/// The error's widest, and its least where the progress leaves little of the column.
constexpr double errorWidest = 320;
constexpr double errorLeast = 64;

/// Half a height as a centring anchor takes it, so that the bar lands on the pixel an anchor would put it on.
double half(double height)
{
    const int whole = qRound(height);
    return whole % 2 ? (whole + 1) / 2.0 : whole / 2.0;
}

} // namespace

SnapshotTableProgress::SnapshotTableProgress(QQuickItem* parent) : QQuickItem(parent) {}

void SnapshotTableProgress::setValue(const QVariant& value)
{
    if (value == value_)
        return;
    value_ = value;
    const QVariantMap shown = value.toMap();
    hasBar_ = shown.value(QStringLiteral("hasBar")).toBool();
    fraction_ = shown.value(QStringLiteral("fraction")).toDouble();
    label_ = shown.value(QStringLiteral("label")).toString();
    error_ = shown.value(QStringLiteral("error")).toString();
    emit valueChanged();
    makeParts();
}

void SnapshotTableProgress::setColumnWidth(double width)
{
    if (width == columnWidth_)
        return;
    columnWidth_ = width;
    emit columnWidthChanged();
    place();
}

void SnapshotTableProgress::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this))
        theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, [this] {
            if (bar_)
                bar_->restyle();
            place();
        });
    makeParts();
}

void SnapshotTableProgress::makeParts()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!isComponentComplete() || !engine)
        return;
    // Each text is made in its font, colour and width, so that it is laid out once as it completes. The error
    // is made first: where it is short, its width sets the label's.
    const bool madeLabel = !labelText_;
    if (!error_.isEmpty() && !errorText_) {
        errorText_ = makeKitItem(*engine, errorQml, *this, [this](QQuickItem& text) {
            styleError(text);
            text.setWidth(errorRoom());
            // Asked while it is made, the text measures its natural width in its first layout.
            text.implicitWidth();
        });
        if (errorText_)
            errorNaming_.complete(*errorText_, QAccessible::StaticText, error_);
    }
    if (!labelText_) {
        labelText_ = makeKitItem(*engine, labelQml, *this, [this](QQuickItem& text) { styleLabel(text); });
        if (labelText_)
            labelNaming_.complete(*labelText_, QAccessible::StaticText, label_);
    }
    // The label reads before the error, as they stand.
    if (madeLabel && labelText_ && errorText_)
        errorText_->stackAfter(labelText_);
    // The bar is made for the first table that shows it, and kept for the tables after.
    if (hasBar_ && !bar_) {
        bar_ = new SnapshotTableBar(*engine, theme_, *this);
        if (labelText_)
            bar_->stackBefore(labelText_);
    }
    place();
}

const Theme& SnapshotTableProgress::theme() const { return theme_ ? theme_->theme() : Theme::preview(); }

double SnapshotTableProgress::errorRoom() const
{
    // Inside the column: what the progress leaves of it, and enough for a few words where it leaves little.
    return std::min(errorWidest, std::max(errorLeast, columnWidth_ - progressWidth - theme().metrics.space5));
}

double SnapshotTableProgress::errorWidth() const
{
    return errorText_ && !error_.isEmpty() ? std::min(errorRoom(), errorText_->implicitWidth()) : 0;
}

double SnapshotTableProgress::cellWidth() const
{
    return error_.isEmpty() ? std::max(progressWidth, columnWidth_) : columnWidth_ - theme().metrics.space5 - errorWidth();
}

void SnapshotTableProgress::styleError(QQuickItem& text) const
{
    const Theme& look = theme();
    writeKitProperty(&text, "font", look.type.caption);
    writeKitProperty(&text, "color", look.palette.warn.onSoft);
    writeKitProperty(&text, "text", error_);
}

void SnapshotTableProgress::styleLabel(QQuickItem& text) const
{
    // One label for both: small at the bar's end, or the progress in words where there is no bar.
    const Theme& look = theme();
    const double width = cellWidth();
    const double labelWidth = hasBar_ ? barLabelWidth : width;
    text.setX(hasBar_ ? width - labelWidth : 0);
    text.setWidth(labelWidth);
    writeKitProperty(&text, "horizontalAlignment", int(hasBar_ ? Qt::AlignRight : Qt::AlignLeft));
    writeKitProperty(&text, "elide", int(hasBar_ ? Qt::ElideNone : Qt::ElideRight));
    writeKitProperty(&text, "font", hasBar_ ? look.type.micro : look.type.caption);
    writeKitProperty(&text, "color", look.palette.textTertiary);
    writeKitProperty(&text, "text", label_);
}

void SnapshotTableProgress::place()
{
    if (!labelText_)
        return;
    const Metrics& metrics = theme().metrics;
    if (errorText_) {
        errorText_->setVisible(!error_.isEmpty());
        const QString was = kitProperty(*errorText_, "text").read(errorText_).toString();
        styleError(*errorText_);
        if (was != error_)
            errorNaming_.rename(was, error_);
        errorText_->setWidth(errorWidth());
        errorText_->setX(cellWidth() + metrics.space5);
    }
    setSize(QSizeF(cellWidth(), metrics.rowHeight));
    const QString was = kitProperty(*labelText_, "text").read(labelText_).toString();
    styleLabel(*labelText_);
    if (was != label_)
        labelNaming_.rename(was, label_);

    if (bar_) {
        bar_->setVisible(hasBar_);
        bar_->setPosition(QPointF(0, half(metrics.rowHeight) - half(SnapshotTableBar::height)));
        bar_->setWidth(std::max(0.0, labelText_->x() - metrics.space4));
        bar_->show(fraction_, label_);
    }
}

} // namespace pindrel
