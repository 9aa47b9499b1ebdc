/*
 * Presses Tab through a list view row by row, then Shift+Tab back, and reports the first press
 * that lands anywhere but on the expected control. `run` scrolls to the top, focuses the first
 * control and calls `go` once for each direction. After each press `go` maps the focused item to
 * its row and model index and compares them with its own count of where the walk should be. The
 * row reached is kept between the two calls, so the way back starts where the way out ended.
 * Faults travel as text, and an empty string means success.
 */
#include "tests/support/view/TabWalk.h"

#include "tests/support/view/ViewTesting.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>

namespace pindrel::test {
namespace {

QString describeStop(QQuickItem* item)
{
    if (!item)
        return QStringLiteral("nothing");
    QString out = QString::fromLatin1(item->metaObject()->className());
    // The first of these properties that holds text wins; a property the item lacks reads as an
    // empty string and is passed over.
    for (const char* name : {"objectName", "text", "help", "accessibleName"}) {
        const QString value = item->property(name).toString();
        if (!value.isEmpty())
            return out + " \"" + value + "\"";
    }
    return out;
}

class Walk {
public:
    // Reads from `list` at once, so it must not be null. The row count is taken here and kept, so
    // the model must keep its size during the walk.
    Walk(QQuickWindow& window, QQuickItem* list)
        : window_(window), list_(list), content_(list->property("contentItem").value<QQuickItem*>()),
          count_(list->property("count").toInt())
    {
    }

    QString run()
    {
        // With fewer than two rows no press would cross from one row to the next.
        if (!content_ || count_ < 2)
            return QStringLiteral("the list holds %1 rows").arg(count_);
        // Row 0 can be asked for only while it is built, so the view goes to the top and a frame
        // is drawn before `rowAt`.
        QMetaObject::invokeMethod(list_, "positionViewAtBeginning");
        window_.grabWindow();
        QQuickItem* first = rowAt(0);
        if (!first)
            return QStringLiteral("the first row is not built");
        row_ = first;
        QList<QQuickItem*> controls = controlsOf(first);
        if (controls.isEmpty())
            return QStringLiteral("the first row holds no control that takes the focus");
        controls.front()->forceActiveFocus(Qt::TabFocusReason);
        if (const QString fault = go(true, controls); !fault.isEmpty())
            return QStringLiteral("Tab: ") + fault;
        // Must follow the forward walk: it relies on `at_` and `row_` standing at the last row and
        // on `leave` having put the focus back on that row's last control.
        if (const QString fault = go(false, controlsOf(row_)); !fault.isEmpty())
            return QStringLiteral("Shift+Tab: ") + fault;
        return {};
    }

private:
    /// From the control of row `at_` that has the focus to the far end of the list.
    QString go(bool forward, QList<QQuickItem*> controls)
    {
        // Reversing the controls makes `place + 1` the next stop in both directions, so the loop
        // needs no second case.
        if (!forward)
            std::reverse(controls.begin(), controls.end());
        qsizetype place = controls.indexOf(window_.activeFocusItem());
        if (place < 0)
            return QStringLiteral("the walk starts off its row's controls, on %1").arg(describeStop(window_.activeFocusItem()));
        const int end = forward ? count_ - 1 : 0;
        // Bounds the walk at 64 presses per row, 640 for 10 rows, so that it ends with a message
        // instead of running on.
        for (int step = 0; step < count_ * 64; ++step) {
            // Tested before the press, because the press past the last control is expected to
            // leave the list and `leave` judges it.
            if (at_ == end && place == controls.size() - 1)
                return leave(forward, controls.at(place));
            // Described before the press, while `place` and `controls` still stand for the stop
            // being left.
            const QString was = QStringLiteral("row %1, %2").arg(at_).arg(describeStop(controls.at(place)));
            press(forward);
            QQuickItem* focused = window_.activeFocusItem();
            QQuickItem* row = rowOf(focused);
            const int index = row ? indexOf(row) : -1;
            if (index < 0)
                return QStringLiteral("from %1 the focus left the list for %2; the built rows in the list's item order: %3")
                    .arg(was, describeStop(focused), builtRows());
            // Inside a row both the index and the exact item must match; after its last control
            // only the neighbouring row will do, so from row 4 that is 5 going forward and 3 going
            // back.
            if (place + 1 < controls.size()) {
                if (index != at_ || focused != controls.at(place + 1))
                    return QStringLiteral("from %1 the focus went to row %2, %3 where %4 was next")
                        .arg(was).arg(index).arg(describeStop(focused), describeStop(controls.at(place + 1)));
                ++place;
            } else {
                if (index != at_ + (forward ? 1 : -1))
                    return QStringLiteral("from %1 the focus went to row %2, %3").arg(was).arg(index).arg(describeStop(focused));
                // Drawn once, so that the new row's cells stand where they are shown.
                window_.grabWindow();
                // Read anew for each row, since rows may differ in which controls are shown and
                // enabled.
                controls = controlsOf(row);
                if (!forward)
                    std::reverse(controls.begin(), controls.end());
                if (controls.isEmpty() || focused != controls.front())
                    return QStringLiteral("from %1 the focus went to %2 of row %3, not its %4 control")
                        .arg(was, describeStop(focused)).arg(index).arg(forward ? "first" : "last");
                at_ = index;
                row_ = row;
                place = 0;
            }
            // The row must lie wholly in view, with half a pixel allowed for rounding: under a 40
            // px header in a list 400 px high, 39.6 to 400.4 passes and 39 to 79 does not.
            const QRectF shown = row->mapRectToItem(list_, QRectF(0, 0, row->width(), row->height()));
            if (shown.top() < viewTop() - 0.5 || shown.bottom() > list_->height() + 0.5)
                return QStringLiteral("row %1 holds the focus but lies out of the list's view (%2 to %3 of %4 to %5)")
                    .arg(at_).arg(shown.top()).arg(shown.bottom()).arg(viewTop()).arg(list_->height());
        }
        return QStringLiteral("the walk did not end");
    }

    /// The model rows of the list's shown items in the order Tab walks them.
    QString builtRows()
    {
        QStringList rows;
        // A shown item that is no row, such as the header, appears in the text as -1.
        for (QQuickItem* item : content_->childItems())
            if (item->isVisible())
                rows << QString::number(indexOf(item));
        return rows.join(u' ');
    }

    /// Where the rows show from: below a header that stays over them.
    qreal viewTop() const
    {
        // A `headerPositioning` of 0 is the inline header, which scrolls with the rows and so
        // covers none of them; the view then starts at 0.
        auto* header = list_->property("headerItem").value<QQuickItem*>();
        const bool over = list_->property("headerPositioning").toInt() != 0;
        return header && over ? header->mapRectToItem(list_, QRectF(0, 0, header->width(), header->height())).bottom() : 0;
    }

    /// One more press off the list's end must leave it; the focus then goes back where it was.
    QString leave(bool forward, QQuickItem* last)
    {
        press(forward);
        QQuickItem* focused = window_.activeFocusItem();
        // No focused item at all counts as having left, too.
        const bool left = !focused || !list_->isAncestorOf(focused);
        QQuickItem* row = left ? nullptr : rowOf(focused);
        // The row is looked up before this moves the focus. Without the move the walk back would
        // start outside the row's controls.
        last->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!left)
            return QStringLiteral("past the end of the list the focus stayed in it, on row %1, %2")
                .arg(row ? indexOf(row) : -1).arg(describeStop(focused));
        return {};
    }

    void press(bool forward)
    {
        if (forward)
            QTest::keyClick(&window_, Qt::Key_Tab);
        else
            QTest::keyClick(&window_, Qt::Key_Backtab, Qt::ShiftModifier);
        // Several passes, so that events posted while handling earlier ones are also handled
        // before the caller reads the focus.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QQuickItem* rowAt(int index)
    {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list_, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
        return row;
    }

    /// The delegate `item` lies in, null outside the list's rows.
    QQuickItem* rowOf(QQuickItem* item) const
    {
        // Climbs until the parent is the list's content item; a focus elsewhere runs out of
        // parents and gives null.
        while (item && item->parentItem() != content_)
            item = item->parentItem();
        return item;
    }

    /// The model row `row` shows, -1 for an item of the list that is no row (its header).
    int indexOf(QQuickItem* row)
    {
        // Asks which row lies at the item's centre (y 100 for an item at 80 that is 40 high), then
        // checks that this row is the same item, so a header lying over a row is not taken for it.
        int index = -1;
        QMetaObject::invokeMethod(list_, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, row->x() + row->width() / 2),
                                  Q_ARG(qreal, row->y() + row->height() / 2));
        return index >= 0 && rowAt(index) == row ? index : -1;
    }

    /// The row's controls that Tab stops at, left to right.
    static QList<QQuickItem*> controlsOf(QQuickItem* row)
    {
        QList<QQuickItem*> out;
        for (QQuickItem* item : descendants(row))
            if (item->activeFocusOnTab() && item->isVisible() && item->isEnabled())
                out << item;
        // Compares left edges in the scene because controls may have different parents; those with
        // equal edges keep their tree order.
        std::stable_sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF(0, 0)).x() < b->mapToScene(QPointF(0, 0)).x();
        });
        return out;
    }

    QQuickWindow& window_;
    QQuickItem* list_;
    QQuickItem* content_;
    int count_;
    // The model index of the row the walk stands on; it changes together with `row_`, only once a
    // press into a new row has been checked.
    int at_ = 0;
    QQuickItem* row_ = nullptr;
};

} // namespace

QString walkListWithTab(QQuickWindow& window, QQuickItem* list)
{
    if (!list)
        return QStringLiteral("no list");
    return Walk(window, list).run();
}

} // namespace pindrel::test
