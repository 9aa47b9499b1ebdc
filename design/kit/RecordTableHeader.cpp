#include "design/kit/RecordTableHeader.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/KitItems.h"
#include "design/kit/RecordTable.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>

namespace pindrel {
namespace {

/// Where an item's vertical centre falls, as Qt Quick's anchors put it: on a whole pixel.
double verticalCentre(double height)
{
    return qRound(height) % 2 ? (height + 1) / 2 : height / 2;
}

} // namespace

RecordTableHeader::RecordTableHeader(QQuickItem* parent) : QQuickItem(parent) {}

RecordTableHeader::~RecordTableHeader() = default;

QList<QQuickItem*> RecordTableHeader::titleItems() const
{
    QList<QQuickItem*> items;
    for (const Title& title : titles_)
        items << title.item;
    return items;
}

void RecordTableHeader::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this))
        theme_ = ThemeProvider::of(*engine);
    table_ = enclosingTable(*this);
    if (!table_)
        return;
    // Other columns take titles of their own; the table lays them out (and says so) at once after.
    connect(table_, &RecordTable::columnsChanged, this, [this] {
        for (Title& title : titles_)
            delete title.item;
        titles_.clear();
    });
    // Where the columns fall, or the theme, changed.
    connect(table_, &RecordTable::layoutChanged, this, &RecordTableHeader::restyle);
    restyle();
}

void RecordTableHeader::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        for (const Title& title : titles_)
            centre(*title.item);
}

void RecordTableHeader::rebuild()
{
    for (Title& title : titles_)
        delete title.item;
    titles_.clear();
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || !table_)
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    const std::vector<ColumnLook>& looks = table_->looks();
    const std::vector<ColumnSpec>& columns = table_->columnSpecs();
    titles_.reserve(looks.size());
    for (size_t i = 0; i < looks.size() && i < columns.size(); ++i) {
        const ColumnSpec& column = columns[i];
        // Everything is in place before the title completes, so that it lays itself out once.
        QQuickItem* item = makeKitItem(*engine, plainTextLine, *this, [&](QQuickItem& text) {
            text.setX(looks[i].x);
            text.setWidth(looks[i].width);
            writeKitProperty(&text, "text", column.title);
            writeKitProperty(&text, "font", theme.type.micro);
            writeKitProperty(&text, "color", theme.palette.textTertiary);
            writeKitProperty(&text, "horizontalAlignment", column.alignment());
            writeKitProperty(&text, "elide", int(Qt::ElideRight));
            writeKitProperty(&text, "maximumLineCount", 1);
        });
        if (!item)
            continue;
        centre(*item);
        connect(item, &QQuickItem::heightChanged, this, [this, item] { centre(*item); });
        Title& title = titles_.emplace_back();
        title.item = item;
        title.naming = std::make_unique<AccessibleNaming>();
        title.naming->complete(*item, QAccessible::ColumnHeader, column.title);
    }
}

void RecordTableHeader::restyle()
{
    if (!table_ || !isComponentComplete())
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    const std::vector<ColumnLook>& looks = table_->looks();
    if (titles_.size() != looks.size())
        rebuild();
    else
        for (size_t i = 0; i < titles_.size(); ++i) {
            QQuickItem* item = titles_[i].item;
            item->setX(looks[i].x);
            item->setWidth(looks[i].width);
            writeKitProperty(item, "font", theme.type.micro);
            writeKitProperty(item, "color", theme.palette.textTertiary);
        }
    // As wide as a row of the titles with the header's margins either side.
    const double space = theme.metrics.space5;
    const double inset = table_->leadingInset() > 0 ? table_->leadingInset() + space : 0;
    double titlesWidth = inset;
    for (size_t i = 0; i < looks.size(); ++i)
        titlesWidth += looks[i].width + (i > 0 ? space : 0);
    setImplicitWidth(titlesWidth + 2 * space);
}

void RecordTableHeader::centre(QQuickItem& title) const
{
    title.setY(verticalCentre(height()) - verticalCentre(title.height()));
}

} // namespace pindrel
