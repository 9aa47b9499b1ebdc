#include "features/reconciliations/history/ReconcileHistoryRow.h"

#include "design/kit/GlyphButton.h"
#include "design/kit/KitItems.h"
#include "design/kit/RowParts.h"
#include "design/kit/StatusCapsule.h"
#include "design/kit/TableStyle.h"
#include "features/reconciliations/text/ReconcileText.h"
#include "features/runs/format/RunFormat.h"

#include <QQmlEngine>

#include <atomic>
#include <utility>

namespace pindrel {
namespace {

/// Between the name and its start.
constexpr double lineSpacing = 1;

std::atomic<quint64> reads{0};
std::atomic<quint64> styles{0};

QString actionHelp(bool canStop)
{
    static const ReconciliationsWords words;
    return canStop ? words.stopRun : words.deleteRun;
}

} // namespace

ReconcileHistoryRow::ReconcileHistoryRow(QQuickItem* parent) : RunHistoryRow(parent) {}

void ReconcileHistoryRow::setLook(ReconcileHistoryLook* look)
{
    if (look == this->look())
        return;
    // Columns resized, the table's width or the theme changed: the row lays out again.
    follow(look);
    emit lookChanged();
    relook();
}

void ReconcileHistoryRow::relook()
{
    styled_ = false;
    polish();
}

void ReconcileHistoryRow::setRuns(ReconcileRuns* runs)
{
    if (runs == this->runs())
        return;
    watch(runs, Moves::insertedRemoved);
    if (runs) {
        connect(runs, &QAbstractItemModel::rowsInserted, this, [this] { unread_ = true; });
        connect(runs, &QAbstractItemModel::rowsRemoved, this, [this] { unread_ = true; });
    }
    emit runsChanged();
    refill();
}

ReconcileHistoryRow::Shown ReconcileHistoryRow::read() const
{
    if (!runs() || index() < 0 || index() >= runs()->rowCount())
        return {};
    reads.fetch_add(1, std::memory_order_relaxed);
    const Reconciliation& run = runs()->runs()[std::size_t(index())];
    const reconcile::Cell removed = reconcile::removedCell(run);
    const reconcile::Pill pill = reconcile::historyPill(run);
    return {QString::fromStdString(run.runID),
            QString::fromStdString(run.name),
            reconcile::startLine(run),
            reconcile::tablesCell(run),
            runformat::decimal(run.inserted),
            runformat::decimal(run.updated),
            removed.text,
            removed.tertiary,
            removed.danger,
            removed.help,
            pill.title,
            int(pill.role),
            reconcile::canStop(run)};
}

void ReconcileHistoryRow::refill()
{
    // A row the list has just removed keeps what it showed till the list lets it go.
    if (!isComponentComplete() || !runs() || index() < 0 || index() >= runs()->rowCount())
        return;
    Shown next = read();
    unread_ = false;
    if (next == shown_)
        return;
    const Shown was = std::exchange(shown_, std::move(next));
    styled_ = false;
    if (built_) {
        if (was.startLine != shown_.startLine)
            startNaming_.rename(was.startLine, shown_.startLine);
        showToReaders();
        polish();
    }
    emit shownChanged();
    emit accessibleNameChanged();
}

void ReconcileHistoryRow::componentComplete()
{
    RunHistoryRow::componentComplete();
    shown_ = read();
    unread_ = false;
    // The list places the row by its height before its parts exist. The parts wait for the first polish: a
    // list made with its page is handed its rows before the page is laid out, and a part made then would lay
    // its text out (and shorten it) at a width the table does not keep.
    if (look()) {
        setWidth(look()->width());
        setHeight(look()->rowHeight());
        setImplicitHeight(look()->rowHeight());
    }
    polish();
}

void ReconcileHistoryRow::updatePolish()
{
    RunHistoryRow::updatePolish();
    build();
    // Read at completion or at a new index; again only where rows came or went since.
    if (unread_)
        refill();
    layOut();
}

void ReconcileHistoryRow::build()
{
    QQmlEngine* engine = qmlEngine(this);
    if (built_ || !engine || !look())
        return;
    built_ = true;
    styled_ = look()->columns() > statusColumn;
    listenForReaders();
    showToReaders();

    // Each text has its font, its place and its words before it completes, so that it lays itself out once.
    // Whether a font draws as measured is tried first, for that takes a line of its own.
    const bool placed = look()->columns() > statusColumn;
    if (placed) {
        look()->identifierLine(*this);
        look()->textLine(*this);
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        makeTextLine(*engine, TextLine::plain, *this, [&](QQuickItem& made) {
            cells_[cell] = &made;
            if (placed)
                styleCell(Cell(cell), false);
        });
        if (cells_[cell] && placed)
            fitted_[cell].settle(*cells_[cell], look()->columnWidth(columnOf(Cell(cell))), cellFont(Cell(cell)).metrics);
    }
    startLine_ = makeTextLine(*engine, TextLine::elided, *this, [&](QQuickItem& made) {
        if (placed)
            styleStartLine(made);
    });
    // Read out under what it says, as the start under a name always was.
    if (startLine_)
        startNaming_.complete(*startLine_, QAccessible::StaticText, shown_.startLine);
    // The pill and the button are the kit's own C++ items: made directly, with no document of their own. The
    // pill takes its run before it completes, so that it lays its title out once.
    pill_ = makeKitObject<StatusCapsule>(*engine, *this, [this](StatusCapsule& made) {
        made.setTitle(shown_.statusTitle);
        made.setRole(shown_.statusRole);
        made.setShowsDot(true);
    });
    connect(pill_, &QQuickItem::heightChanged, this, [this] { polish(); });
    action_ = makeKitObject<GlyphButton>(*engine, *this, [this](GlyphButton& made) {
        made.setSystemImage(actionSymbol(shown_.canStop));
        made.setHelp(actionHelp(shown_.canStop));
    });
    connect(action_, &GlyphButton::clicked, this, [this] { act(shown_.canStop); });
    connect(action_, &QQuickItem::heightChanged, this, [this] { polish(); });
}

void ReconcileHistoryRow::layOut()
{
    if (!built_ || !look() || look()->columns() <= statusColumn)
        return;
    ReconcileHistoryLook& look = *this->look();
    const double height = look.rowHeight();
    setWidth(look.width());
    setHeight(height);
    setImplicitHeight(height);

    // Cells made at this polish were styled as they were made.
    if (!std::exchange(styled_, true)) {
        for (int cell = 0; cell < cellCount; ++cell)
            if (cells_[cell])
                styleCell(Cell(cell), true);
        if (startLine_)
            styleStartLine(*startLine_);
    }

    // The name over its start, the pair centred in the row; each line as tall as its text.
    if (QQuickItem* name = cells_[nameCell]; name && startLine_) {
        const double top = centredIn(height, name->height() + lineSpacing + startLine_->height());
        name->setY(top);
        startLine_->setY(top + name->height() + lineSpacing);
    }

    pill_->setTitle(shown_.statusTitle);
    pill_->setRole(shown_.statusRole);
    pill_->setPosition({look.left(statusColumn), centredIn(height, pill_->height())});
    action_->setSystemImage(actionSymbol(shown_.canStop));
    action_->setHelp(actionHelp(shown_.canStop));
    action_->setWidth(look.actionWidth());
    action_->setPosition({look.actionLeft(), centredIn(height, action_->height())});
}

ReconcileHistoryRow::Column ReconcileHistoryRow::columnOf(Cell cell)
{
    static constexpr std::array<Column, cellCount> columns{runColumn, tablesColumn, insertedColumn, updatedColumn,
                                                           removedColumn};
    return columns[std::size_t(cell)];
}

LineFont ReconcileHistoryRow::cellFont(Cell cell)
{
    // Names and figures in the identifier face; the tables' "n of m" in words.
    return cell == tablesCell ? look()->textLine(*this) : look()->identifierLine(*this);
}

void ReconcileHistoryRow::styleCell(Cell cell, bool made)
{
    styles.fetch_add(1, std::memory_order_relaxed);
    QQuickItem& item = *cells_[cell];
    const ReconcileHistoryLook& look = *this->look();
    const Column column = columnOf(cell);
    item.setX(look.left(column));
    item.setWidth(look.columnWidth(column));
    if (cell != nameCell)
        item.setHeight(look.rowHeight());
    const LineFont font = cellFont(cell);
    QColor color = look.primaryColor();
    if (cell == removedCell && shown_.removedDanger)
        color = look.dangerColor();
    else if (cell == removedCell && shown_.removedTertiary)
        color = look.tertiaryColor();
    writeKitProperty(&item, "font", font.font);
    writeKitProperty(&item, "color", color);
    const std::array<const QString*, cellCount> texts{&shown_.name, &shown_.tables, &shown_.inserted, &shown_.updated,
                                                      &shown_.removed};
    fitted_[cell].show(item, *texts[std::size_t(cell)], look.columnWidth(column), font, made);
}

void ReconcileHistoryRow::styleStartLine(QQuickItem& line)
{
    const ReconcileHistoryLook& look = *this->look();
    writeKitProperty(&line, "font", look.captionFont());
    writeKitProperty(&line, "color", look.captionColor());
    writeKitProperty(&line, "text", shown_.startLine);
    line.setX(look.left(runColumn));
    line.setWidth(look.columnWidth(runColumn));
}

quint64 ReconcileHistoryRow::runsRead() { return reads.load(std::memory_order_relaxed); }

quint64 ReconcileHistoryRow::cellsStyled() { return styles.load(std::memory_order_relaxed); }

QStringList ReconcileHistoryRow::cellsForReaders() const
{
    return {shown_.name + QStringLiteral(", ") + shown_.startLine, shown_.tables, shown_.inserted, shown_.updated,
            shown_.removed, shown_.statusTitle};
}

int ReconcileHistoryRow::helpColumnAt(double x) const
{
    if (!look() || look()->columns() <= removedColumn)
        return -1;
    const double left = look()->left(removedColumn);
    return x >= left && x < left + look()->columnWidth(removedColumn) ? removedColumn : -1;
}

QString ReconcileHistoryRow::columnHelp(int column) const { return column == removedColumn ? shown_.removedHelp : QString(); }

} // namespace pindrel
