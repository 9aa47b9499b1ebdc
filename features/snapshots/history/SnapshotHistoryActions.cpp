/*
 * Keeps up to four buttons in step with the cell of the run the row currently shows. A new value
 * creates the buttons it offers for the first time, then layOut shows, hides and places them all.
 * Nothing is created before the component is complete, because the buttons need the QML engine.
 * Clicks end in act(), which calls the snapshots model for resume and stop and emits a signal with
 * the row number for rename and remove.
 */
#include "features/snapshots/history/SnapshotHistoryActions.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/GlyphButton.h"
#include "design/kit/KitItems.h"
#include "features/snapshots/text/SnapshotsWords.h"

#include <QQmlEngine>

#include <algorithm>
#include <optional>

namespace pindrel {
namespace {

// The table of looks is indexed by the Action value, so its order must match that enum: index 2 is
// rename and gives the pencil. The help is a pointer to member, read from a SnapshotsWords object
// when a button is made.
struct ActionLook {
    const char* symbol;
    const QString SnapshotsWords::*help;
};

// In the order they are laid out and tabbed through.
constexpr std::array<ActionLook, 4> looks{{{"play.circle", &SnapshotsWords::resumeRun},
                                           {"stop.circle", &SnapshotsWords::stopRun},
                                           {"pencil", &SnapshotsWords::renameRun},
                                           {"trash", &SnapshotsWords::deleteRun}}};

} // namespace

SnapshotHistoryActions::SnapshotHistoryActions(QQuickItem* parent) : QQuickItem(parent) {}

void SnapshotHistoryActions::setValue(const QVariant& value)
{
    // A variant that holds no SnapshotActionsCell yields a default-constructed cell.
    const SnapshotActionsCell cell = value.value<SnapshotActionsCell>();
    if (cell == cell_)
        return;
    cell_ = cell;
    // Before completion the cell is only stored; componentComplete makes and places the buttons
    // from it.
    if (isComponentComplete()) {
        makeOffered();
        layOut();
    }
    emit valueChanged();
}

void SnapshotHistoryActions::setRow(int row)
{
    if (row == row_)
        return;
    row_ = row;
    emit rowChanged();
}

void SnapshotHistoryActions::setSnapshots(SnapshotsModel* snapshots)
{
    if (snapshots == snapshots_)
        return;
    // Without this, the previous model's changes would go on calling updateEnabled.
    if (snapshots_)
        disconnect(snapshots_, nullptr, this, nullptr);
    snapshots_ = snapshots;
    // Resume waits while another resume is on its way.
    if (snapshots_)
        connect(snapshots_, &SnapshotsModel::changed, this, &SnapshotHistoryActions::updateEnabled);
    updateEnabled();
    emit snapshotsChanged();
}

QQuickItem* SnapshotHistoryActions::button(Action action) const { return buttons_[static_cast<size_t>(action)]; }

void SnapshotHistoryActions::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this)) {
        theme_ = ThemeProvider::of(*engine);
        if (theme_)
            connect(theme_, &ThemeProvider::themeChanged, this, &SnapshotHistoryActions::layOut);
    }
    // Buttons come first, since layOut measures their widths.
    makeOffered();
    layOut();
}

bool SnapshotHistoryActions::offers(Action action) const
{
    switch (action) {
    case Action::resume:
        return cell_.resume;
    case Action::stop:
        return cell_.stop;
    case Action::rename:
        return true;
    case Action::remove:
        return cell_.remove;
    }
    return false;
}

void SnapshotHistoryActions::makeOffered()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    std::optional<SnapshotsWords> words; // made only when a button is
    for (size_t i = 0; i < looks.size(); ++i) {
        const auto action = static_cast<Action>(i);
        // A button is made once and kept, so a repeated call adds only those still missing.
        if (buttons_[i] || !offers(action))
            continue;
        if (!words)
            words.emplace();
        auto* button = makeKitObject<GlyphButton>(*engine, *this, [&](GlyphButton& made) {
            made.setSystemImage(QString::fromLatin1(looks[i].symbol));
            made.setHelp((*words).*looks[i].help);
        });
        // Stored before the clicked connection and before updateEnabled, which finds its buttons
        // through this array.
        buttons_[i] = button;
        // Tab follows the children's order: keep it the order on screen.
        for (size_t later = i + 1; later < buttons_.size(); ++later)
            if (buttons_[later]) {
                // New children go last, so a button made late has to move. If rename exists and a
                // later run first offers stop, stop is placed before rename; stopping at the
                // nearest later button is enough, as those already stand in order.
                button->stackBefore(buttons_[later]);
                break;
            }
        connect(button, &GlyphButton::clicked, this, [this, action] { act(action); });
    }
    updateEnabled();
}

void SnapshotHistoryActions::updateEnabled()
{
    // Resume needs a model with no resume under way for any run; stop needs only a model. Rename
    // and remove are left alone, since they just emit signals.
    const bool resumable = snapshots_ && snapshots_->resuming().isEmpty();
    if (GlyphButton* resume = buttons_[size_t(Action::resume)])
        resume->setEnabled(resumable);
    if (GlyphButton* stop = buttons_[size_t(Action::stop)])
        stop->setEnabled(snapshots_ != nullptr);
}

// Places the offered buttons from left to right and sizes the item to fit them. Hidden ones take
// no room: with only stop and rename shown, each 24 wide, and a spacing of 8, they sit at 0 and 32
// and the implicit width is 56.
void SnapshotHistoryActions::layOut()
{
    const double spacing = theme_ ? theme_->theme().metrics.space2 : Theme::preview().metrics.space2;
    double x = 0;
    double height = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        GlyphButton* button = buttons_[i];
        if (!button)
            continue;
        const bool shown = offers(static_cast<Action>(i));
        button->setVisible(shown);
        if (!shown)
            continue;
        // The gap goes before every shown button but the first, so none trails at the end.
        if (x > 0)
            x += spacing;
        button->setX(x);
        x += button->width();
        height = std::max(height, button->height());
    }
    setImplicitSize(x, height);
}

// Reads the run id and the row at the moment of the click, because the same button serves other
// runs as the row is reused.
void SnapshotHistoryActions::act(Action action)
{
    switch (action) {
    case Action::resume:
        if (snapshots_)
            snapshots_->resume(cell_.runID);
        break;
    case Action::stop:
        if (snapshots_)
            snapshots_->cancel(cell_.runID);
        break;
    case Action::rename:
        emit rename(row_);
        break;
    case Action::remove:
        emit remove(row_);
        break;
    }
}

} // namespace pindrel
