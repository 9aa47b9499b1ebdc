/*
 * Keeps one elided text item per column title and brings the items up to date in the polish step.
 * Each polish reads titles() afresh: an unchanged number of titles updates the items in place, a
 * different number deletes them all and builds new ones. Completion and theme changes ask for a
 * polish, while a height change only centres the items again.
 */
#include "design/kit/ColumnTitles.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/KitItems.h"
#include "design/kit/RowParts.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>

namespace pindrel {

ColumnTitles::ColumnTitles(QQuickItem* parent) : QQuickItem(parent) {}

ColumnTitles::~ColumnTitles() = default;

QList<QQuickItem*> ColumnTitles::titleItems() const
{
    QList<QQuickItem*> items;
    for (const std::unique_ptr<Made>& made : made_)
        items << made->item;
    return items;
}

// Without an engine theme_ stays null, and the preview theme stands in.
const Theme& ColumnTitles::theme() const { return theme_ ? theme_->theme() : Theme::preview(); }

void ColumnTitles::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this)) {
        theme_ = ThemeProvider::of(*engine);
        connect(theme_, &ThemeProvider::themeChanged, this, &QQuickItem::polish);
    }
    polish();
}

void ColumnTitles::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        for (const std::unique_ptr<Made>& made : made_)
            centre(*made->item);
}

void ColumnTitles::updatePolish()
{
    if (!isComponentComplete())
        return;
    const std::vector<ColumnTitle> wanted = titles();
    if (wanted.size() != made_.size()) {
        make(wanted);
        return;
    }
    const Theme& look = theme();
    for (size_t i = 0; i < wanted.size(); ++i) {
        QQuickItem& item = *made_[i]->item;
        item.setX(wanted[i].x);
        item.setWidth(wanted[i].width);
        writeKitProperty(&item, "font", look.type.micro);
        writeKitProperty(&item, "color", look.palette.textTertiary);
        writeKitProperty(&item, "horizontalAlignment", int(wanted[i].alignment));
        // The old text is read before the write because rename() needs both; an unchanged title
        // skips the two steps.
        const QString was = kitProperty(item, "text").read(&item).toString();
        if (was != wanted[i].text) {
            writeKitProperty(&item, "text", wanted[i].text);
            made_[i]->naming.rename(was, wanted[i].text);
        }
    }
}

void ColumnTitles::make(const std::vector<ColumnTitle>& wanted)
{
    // Deleting an item also ends its heightChanged connection, so the lambda made below never runs
    // with a dead pointer.
    for (const std::unique_ptr<Made>& made : made_)
        delete made->item;
    made_.clear();
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    const Theme& look = theme();
    made_.reserve(wanted.size());
    for (const ColumnTitle& title : wanted) {
        // Everything is in place before the title completes, so that it lays its text out once.
        QQuickItem* item = makeTextLine(*engine, TextLine::elided, *this, [&](QQuickItem& text) {
            text.setX(title.x);
            text.setWidth(title.width);
            writeKitProperty(&text, "font", look.type.micro);
            writeKitProperty(&text, "color", look.palette.textTertiary);
            writeKitProperty(&text, "horizontalAlignment", int(title.alignment));
            writeKitProperty(&text, "text", title.text);
        });
        // A title whose item could not be made is left out; while the counts differ, the next
        // polish builds the whole list again.
        if (!item)
            continue;
        centre(*item);
        // The height can change after creation, for instance with a new font. centre() sets only
        // y, so it does not trigger itself.
        connect(item, &QQuickItem::heightChanged, this, [this, item] { centre(*item); });
        auto& made = *made_.emplace_back(std::make_unique<Made>());
        made.item = item;
        made.naming.complete(*item, QAccessible::ColumnHeader, title.text);
    }
}

void ColumnTitles::centre(QQuickItem& title) const
{
    title.setY(centredIn(height(), title.height()));
}

} // namespace pindrel
