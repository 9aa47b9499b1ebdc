/*
 * Draws one header label from a kept copy of what the header's labelAt returned. setAt compares
 * the fresh label with that copy and starts a redraw only on a difference; dress writes place,
 * width, font, colour and text to the one text item, and settle derives the cell's height from it.
 * dress uses look_ without a check, so the look must be set before it runs.
 */
#include "features/comparisons/review/ReviewHeaderCell.h"

#include "design/kit/KitItems.h"


namespace pindrel {
namespace {

/// A column's title: plain text, never wrapped.
void headerLook(QQuickItem& text) { setKitProperty(text, "textFormat", int(Qt::PlainText)); }
/// The same, read out by a screen reader: made only while one listens.
const QByteArray spokenHeaderText = "import QtQuick\nText { textFormat: Text.PlainText; wrapMode: Text.NoWrap; "
                                    "Accessible.role: Accessible.StaticText; Accessible.name: text }\n";

} // namespace

ReviewHeaderCell::ReviewHeaderCell(QQuickItem* parent) : ReviewGridItem(parent) {}

void ReviewHeaderCell::setAt(const QModelIndex& at)
{
    const auto* header = qobject_cast<const ReviewHeader*>(at.model());
    // An index with no ReviewHeader behind it, such as a default one, gives an empty label.
    ReviewHeader::Label shown = header ? header->labelAt(at.row(), at.column()) : ReviewHeader::Label{};
    // The row places the text too.
    const bool changed = at.row() != at_.row() || shown.display != shown_.display || shown.cell != shown_.cell
                      || shown.span != shown_.span || shown.tone != shown_.tone;
    const bool moved = at.column() != at_.column();
    // Stored before anything is redrawn or announced, since dress and the getters read at_.
    at_ = at;
    if (changed) {
        shown_ = std::move(shown);
        changeContent();
    } else if (moved) {
        // Only the column differs, so the text stays as drawn, yet bindings on `at` must still
        // hear of it.
        emit contentChanged();
    }
}

void ReviewHeaderCell::dress()
{
    const ReviewGridLook::Style& style = look_->style();
    const bool key = shown_.tone == QLatin1String("key");
    const QColor colour = key ? style.keyLabel
                        : shown_.tone == QLatin1String("name") ? style.textSecondary
                        : shown_.tone == QLatin1String("target") ? style.warnOnSoft
                                                                 : style.textTertiary;
    const auto write = [&](QQuickItem& label) {
        label.setX(shown_.cell == QLatin1String("mark") ? style.inset : 0);
        label.setY(at_.row() == 0 ? style.space3 : 0);
        // A spanning label reaches over its neighbours: KEY over two key columns of 140 is 280
        // wide.
        label.setWidth(shown_.span * (shown_.cell == QLatin1String("key") ? look_->keyWidth() : look_->sideWidth()));
        kitProperty(label, "elide").write(&label, int(key ? Qt::ElideNone : Qt::ElideRight));
        kitProperty(label, "font").write(&label, style.caption);
        kitProperty(label, "color").write(&label, colour);
        kitProperty(label, "text").write(&label, shown_.display);
    };
    if (dressLabel(headerLook, spokenHeaderText, write))
        connect(label_, &QQuickItem::implicitHeightChanged, this, [this] {
            if (isComponentComplete())
                settle();
        });
}

void ReviewHeaderCell::settle()
{
    // Both rows add the same space3: in the first it lies above the text, which dress moves down
    // by it, and in the second below the text, whose y is 0.
    if (label_ && look_)
        setImplicitHeight(label_->implicitHeight() + look_->style().space3);
}

} // namespace pindrel
