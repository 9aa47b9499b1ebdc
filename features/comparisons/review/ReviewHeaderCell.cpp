#include "features/comparisons/review/ReviewHeaderCell.h"

#include "design/kit/KitItems.h"


namespace pindrel {
namespace {

const QByteArray headerText = "import QtQuick\nText { textFormat: Text.PlainText; wrapMode: Text.NoWrap }\n";
/// The same, read out by a screen reader: made only while one listens.
const QByteArray spokenHeaderText = "import QtQuick\nText { textFormat: Text.PlainText; wrapMode: Text.NoWrap; "
                                    "Accessible.role: Accessible.StaticText; Accessible.name: text }\n";

} // namespace

ReviewHeaderCell::ReviewHeaderCell(QQuickItem* parent) : ReviewGridItem(parent) {}

void ReviewHeaderCell::setRow(int row)
{
    if (row == row_)
        return;
    row_ = row;
    changeContent();
}

void ReviewHeaderCell::setDisplay(const QString& display)
{
    if (display == display_)
        return;
    display_ = display;
    changeContent();
}

void ReviewHeaderCell::setCell(const QString& cell)
{
    if (cell == cell_)
        return;
    cell_ = cell;
    changeContent();
}

void ReviewHeaderCell::setSpan(int span)
{
    if (span == span_)
        return;
    span_ = span;
    changeContent();
}

void ReviewHeaderCell::setTone(const QString& tone)
{
    if (tone == tone_)
        return;
    tone_ = tone;
    changeContent();
}

void ReviewHeaderCell::refresh()
{
    if (!startRefresh())
        return;
    const ReviewGridLook::Style& style = look_->style();
    const bool key = tone_ == QLatin1String("key");
    const QColor colour = key ? style.keyLabel
                        : tone_ == QLatin1String("name") ? style.textSecondary
                        : tone_ == QLatin1String("target") ? style.warnOnSoft
                                                           : style.textTertiary;
    const auto dress = [&](QQuickItem& label) {
        label.setX(cell_ == QLatin1String("mark") ? style.inset : 0);
        label.setY(row_ == 0 ? style.space3 : 0);
        label.setWidth(span_ * (cell_ == QLatin1String("key") ? look_->keyWidth() : look_->sideWidth()));
        kitProperty(label, "elide").write(&label, int(key ? Qt::ElideNone : Qt::ElideRight));
        kitProperty(label, "font").write(&label, style.caption);
        kitProperty(label, "color").write(&label, colour);
        kitProperty(label, "text").write(&label, display_);
    };
    if (dressLabel(headerText, spokenHeaderText, dress))
        connect(label_, &QQuickItem::implicitHeightChanged, this, &ReviewHeaderCell::refresh);
    if (!label_)
        return;
    setImplicitHeight(label_->implicitHeight() + style.space3);
}

} // namespace pindrel
