#include "design/behaviour/SheetSight.h"

#include "design/theme/Metrics.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pindrel {

namespace {

bool isSheet(const QQuickItem* item)
{
    // A tool tip is a popup too, but nobody works in one.
    return item->inherits("QQuickPopupItem") && !(item->parent() && item->parent()->inherits("QQuickToolTip"));
}

QQuickItem* sheetOf(QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (isSheet(item))
            return item;
    return nullptr;
}

/// A single- or multi-line text input that takes typing, shown or not.
bool isField(const QQuickItem* item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && !item->property("readOnly").toBool();
}

/// Each field under `item` in layout order, with whether it shows and takes input.
void collectFields(const QQuickItem* item, std::vector<std::pair<QQuickItem*, bool>>& out)
{
    for (QQuickItem* child : item->childItems()) {
        if (isField(child))
            out.emplace_back(child, child->isVisible() && child->isEnabled());
        collectFields(child, out);
    }
}

/// Moves an area's offset on one axis just enough to show the span from `start` to `end` (content
/// coordinates) with `room` on both sides, its start first where both cannot show; true when the span shows.
bool along(QQuickItem& area, const char* offsetName, qreal start, qreal end, qreal view, qreal least, qreal most,
           qreal room)
{
    const qreal offset = area.property(offsetName).toReal();
    qreal next = offset;
    if (end + room > next + view)
        next = end + room - view;
    if (start - room < next)
        next = start - room;
    next = std::clamp(next, least, std::max(least, most));
    if (std::abs(next - offset) >= 0.5)
        area.setProperty(offsetName, next);
    // One pixel of slack for rounding in layouts.
    return start >= next - 1 && (end <= next + view + 1 || end - start > view);
}

/// What is watched in one window.
struct Watched {
    /// The keyboard moved inside a sheet since the last frame.
    bool focusMoved = false;
    /// Per open sheet, each field it held at the last frame and whether it showed then.
    QHash<const QQuickItem*, QHash<const QQuickItem*, bool>> fields;
    /// What is being brought into sight while the area cannot yet show it, and the frames it was tried in.
    QPointer<QQuickItem> target;
    int tries = 0;
};

/// Frames a layout may still take to place what was shown, after which the user's own scrolling holds.
constexpr int kTries = 3;

class SheetSightFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* item = qobject_cast<QQuickItem*>(receiver);
        if (!item || !item->window() || !sheetOf(item))
            return false;
        Watched& watched = watch(*item->window());
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason) {
            watched.focusMoved = true;
            // Brought in after the next layout, which a focus change need not ask for.
            item->window()->update();
        }
        return false;
    }

private:
    Watched& watch(QQuickWindow& window)
    {
        auto known = watched_.find(&window);
        if (known != watched_.end())
            return *known;
        // Once a frame's layout has placed every item, before it is drawn.
        connect(&window, &QQuickWindow::afterAnimating, this, [this, at = &window] { afterLayout(*at); });
        connect(&window, &QObject::destroyed, this, [this, at = &window] { watched_.remove(at); });
        return *watched_.insert(&window, {});
    }

    void afterLayout(QQuickWindow& window)
    {
        Watched& watched = watched_[&window];
        QQuickItem* shown = fieldShownInPlace(window, watched);
        if (watched.focusMoved) {
            watched.focusMoved = false;
            if (QQuickItem* focused = window.activeFocusItem(); focused && sheetOf(focused))
                shown = focused;
        }
        if (shown) {
            watched.target = shown;
            watched.tries = 0;
        }
        // Tried again while the layout is still growing the area to where the target lies.
        if (watched.target && (bringIntoSight(*watched.target) || ++watched.tries >= kTries))
            watched.target = nullptr;
    }

    /// The first field of an open sheet that was there hidden at the last frame and shows now.
    static QQuickItem* fieldShownInPlace(QQuickWindow& window, Watched& watched)
    {
        QQuickItem* shown = nullptr;
        QHash<const QQuickItem*, QHash<const QQuickItem*, bool>> now;
        for (QQuickItem* layer : window.contentItem()->childItems()) {
            if (!layer->inherits("QQuickOverlay"))
                continue;
            for (QQuickItem* sheet : layer->childItems()) {
                if (!sheet->isVisible() || !isSheet(sheet))
                    continue;
                std::vector<std::pair<QQuickItem*, bool>> fields;
                collectFields(sheet, fields);
                const auto before = watched.fields.constFind(sheet);
                QHash<const QQuickItem*, bool>& held = now[sheet];
                for (const auto& [field, showing] : fields) {
                    held.insert(field, showing);
                    if (!shown && showing && before != watched.fields.cend() && before->contains(field)
                        && !before->value(field))
                        shown = field;
                }
            }
        }
        watched.fields = std::move(now);
        return shown;
    }

    QHash<const QQuickWindow*, Watched> watched_;
};

} // namespace

bool bringIntoSight(QQuickItem& item)
{
    // Room for a field's label above it.
    const qreal room = Metrics::standard().space7;
    bool still = true;
    for (QQuickItem* area = item.parentItem(); area && !isSheet(area); area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable") || area->inherits("QQuickItemView") || area->inherits("QQuickTableView"))
            continue;
        auto* content = area->property("contentItem").value<QQuickItem*>();
        if (!content || !content->isAncestorOf(&item))
            continue;
        const QRectF at = item.mapRectToItem(content, QRectF(0, 0, item.width(), item.height()));
        const auto number = [&](const char* name) { return area->property(name).toReal(); };
        const qreal top = number("originY") - number("topMargin");
        const qreal left = number("originX") - number("leftMargin");
        still &= along(*area, "contentY", at.top(), at.bottom(), area->height(), top,
                       top + number("topMargin") + number("contentHeight") + number("bottomMargin") - area->height(), room);
        still &= along(*area, "contentX", at.left(), at.right(), area->width(), left,
                       left + number("leftMargin") + number("contentWidth") + number("rightMargin") - area->width(), room);
    }
    return still;
}

void installSheetSight()
{
    static SheetSightFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new SheetSightFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace pindrel
