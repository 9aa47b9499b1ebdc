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
    if (!labelText_) {
        labelText_ = makeKitItem(*engine, labelQml, *this, [this](QQuickItem& text) {
            writeKitProperty(&text, "text", label_);
        });
        if (labelText_)
            labelNaming_.complete(*labelText_, QAccessible::StaticText, label_);
    }
    // The bar and the error are made for the first table that shows them, and kept for the tables after.
    if (hasBar_ && !bar_) {
        bar_ = new SnapshotTableBar(*engine, theme_, *this);
        if (labelText_)
            bar_->stackBefore(labelText_);
    }
    if (!error_.isEmpty() && !errorText_) {
        errorText_ = makeKitItem(*engine, errorQml, *this, [this](QQuickItem& text) {
            writeKitProperty(&text, "text", error_);
        });
        if (errorText_)
            errorNaming_.complete(*errorText_, QAccessible::StaticText, error_);
    }
    place();
}

void SnapshotTableProgress::place()
{
    if (!labelText_)
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    const Metrics& metrics = theme.metrics;
    const bool hasError = !error_.isEmpty();

    double errorWidth = 0;
    if (errorText_) {
        errorText_->setVisible(hasError);
        writeKitProperty(errorText_, "font", theme.type.caption);
        writeKitProperty(errorText_, "color", theme.palette.warn.onSoft);
        const QString was = kitProperty(*errorText_, "text").read(errorText_).toString();
        if (was != error_) {
            writeKitProperty(errorText_, "text", error_);
            errorNaming_.rename(was, error_);
        }
        // Inside the column: what the progress leaves of it, and enough for a few words where it leaves little.
        errorWidth = std::min({errorWidest, errorText_->implicitWidth(),
                               std::max(errorLeast, columnWidth_ - progressWidth - metrics.space5)});
        errorText_->setWidth(errorWidth);
    }
    const double width = hasError ? columnWidth_ - metrics.space5 - errorWidth : std::max(progressWidth, columnWidth_);
    setSize(QSizeF(width, metrics.rowHeight));
    if (errorText_)
        errorText_->setX(width + metrics.space5);

    // One label for both: small at the bar's end, or the progress in words where there is no bar.
    const double labelWidth = hasBar_ ? barLabelWidth : width;
    labelText_->setX(hasBar_ ? width - labelWidth : 0);
    labelText_->setWidth(labelWidth);
    writeKitProperty(labelText_, "horizontalAlignment", int(hasBar_ ? Qt::AlignRight : Qt::AlignLeft));
    writeKitProperty(labelText_, "elide", int(hasBar_ ? Qt::ElideNone : Qt::ElideRight));
    writeKitProperty(labelText_, "font", hasBar_ ? theme.type.micro : theme.type.caption);
    writeKitProperty(labelText_, "color", theme.palette.textTertiary);
    const QString was = kitProperty(*labelText_, "text").read(labelText_).toString();
    if (was != label_) {
        writeKitProperty(labelText_, "text", label_);
        labelNaming_.rename(was, label_);
    }

    if (bar_) {
        bar_->setVisible(hasBar_);
        bar_->setPosition(QPointF(0, half(metrics.rowHeight) - half(SnapshotTableBar::height)));
        bar_->setWidth(std::max(0.0, labelText_->x() - metrics.space4));
        bar_->show(fraction_, label_);
    }
}

} // namespace pindrel
