#include "features/comparisons/history/HistoryRunRow.h"

#include "design/icons/Symbols.h"
#include "design/kit/GlyphButton.h"
#include "design/kit/KitItems.h"
#include "design/kit/MiddleTruncation.h"
#include "design/kit/RowParts.h"
#include "design/kit/StatusCapsule.h"
#include "design/kit/TableStyle.h"
#include "design/theme/StatusRole.h"
#include "features/comparisons/text/ComparisonsWords.h"

#include <QQmlEngine>

namespace pindrel {
namespace {

enum Column { nameColumn, planColumn, tablesColumn, driftColumn, tookColumn, statusColumn, actionColumn };

constexpr double nameHeight = 18;
constexpr double lineSpacing = 1;
/// Room kept after the drift's figure for its warning symbol.
constexpr double warningRoom = 20;
constexpr double warningPoints = 11;

const QByteArray symbolQml = "import QtQuick\n"
                             "Text { textFormat: Text.PlainText; verticalAlignment: Text.AlignVCenter;"
                             " horizontalAlignment: Text.AlignHCenter }\n";

} // namespace

HistoryRunRow::HistoryRunRow(QQuickItem* parent) : RunHistoryRow(parent) {}

void HistoryRunRow::setLayout(HistoryLayout* layout)
{
    if (layout == this->layout())
        return;
    follow(layout);
    emit layoutChanged();
    restyle();
}

void HistoryRunRow::setHistory(ComparisonHistory* history)
{
    if (history == this->history())
        return;
    watch(history, Moves::none);
    emit historyChanged();
    refill();
}

void HistoryRunRow::componentComplete()
{
    RunHistoryRow::componentComplete();
    fitLayout();
    // The parts wait for the first polish: a list made with its page is handed its rows before the page is
    // laid out, and a part made then would lay its text out (and shorten it) at a width the table does not keep.
    polish();
    refill();
}

void HistoryRunRow::updatePolish()
{
    RunHistoryRow::updatePolish();
    build();
}

void HistoryRunRow::fitLayout()
{
    if (!layout() || !isComponentComplete())
        return;
    // The list places the row by its height before its parts exist.
    setWidth(layout()->width());
    setHeight(layout()->rowHeight());
    setImplicitHeight(layout()->rowHeight());
}

void HistoryRunRow::build()
{
    QQmlEngine* engine = qmlEngine(this);
    if (built_ || !engine)
        return;
    built_ = true;
    listenForReaders();
    showToReaders();

    // Each part gets its place, look and text before it completes, so that it lays its text out once.
    for (int i = 0; i < cellCount; ++i) {
        const Cell cell = Cell(i);
        makeTextLine(*engine, TextLine::plain, *this, [&](QQuickItem& item) {
            cells_[cell].item = &item;
            showCell(cell, false);
        });
        showCell(cell, true);
    }
    secondLine_ = makeTextLine(*engine, TextLine::elided, *this, [this](QQuickItem& item) {
        secondLine_ = &item;
        showSecondLine();
    });
    // The pill and the button are the kit's own C++ items: made directly, with no document of their own.
    auto* pill = makeKitObject<StatusCapsule>(*engine, *this, [this](StatusCapsule& made) {
        made.setTitle(shown_.pill.title);
        made.setRole(int(shown_.pill.role));
    });
    pill_ = pill;
    connect(pill, &QQuickItem::heightChanged, this, &HistoryRunRow::placePill);
    auto* action = makeKitObject<GlyphButton>(*engine, *this, [this](GlyphButton& made) {
        made.setSystemImage(actionSymbol(shown_.canStop));
        made.setHelp(ComparisonsWords::rowActionHelp(shown_.canStop));
    });
    action_ = action;
    connect(action, &GlyphButton::clicked, this, [this] { act(shown_.canStop); });
    connect(action, &QQuickItem::widthChanged, this, &HistoryRunRow::placeAction);
    connect(action, &QQuickItem::heightChanged, this, &HistoryRunRow::placeAction);
    showWarning();
    place();
}

void HistoryRunRow::refill()
{
    if (!isComponentComplete())
        return;
    const Comparison* run = history() ? history()->run(index()) : nullptr;
    shown_ = run ? historyRowTexts(*run) : HistoryRowTexts{};
    if (built_) {
        restyle();
        pill_->setTitle(shown_.pill.title);
        pill_->setRole(int(shown_.pill.role));
        action_->setSystemImage(actionSymbol(shown_.canStop));
        action_->setHelp(ComparisonsWords::rowActionHelp(shown_.canStop));
    }
    emit shownChanged();
    emit accessibleNameChanged();
    showToReaders();
}

void HistoryRunRow::restyle()
{
    fitLayout();
    if (!built_ || !layout())
        return;
    for (int i = 0; i < cellCount; ++i)
        showCell(Cell(i), true);
    showSecondLine();
    showWarning();
    place();
}

void HistoryRunRow::showCell(Cell cell, bool complete)
{
    TextCell& c = cells_[cell];
    if (!c.item || !layout())
        return;
    static constexpr Column columns[cellCount] = {nameColumn, planColumn, tablesColumn, driftColumn, tookColumn};
    const Column column = columns[cell];
    c.item->setX(layout()->left(column));
    if (cell != nameCell)
        c.item->setY(0);
    c.item->setWidth(layout()->columnWidth(column) - (cell == driftCell ? warningRoom : 0));
    c.item->setHeight(cell == nameCell ? nameHeight : height());

    const bool mono = cell == nameCell || (cell == driftCell && shown_.drift.identifier);
    const QString& text = cell == nameCell     ? shown_.name
                          : cell == planCell   ? shown_.plan
                          : cell == tablesCell ? shown_.tables
                          : cell == driftCell  ? shown_.drift.text
                                               : shown_.took;
    const QFont& font = mono ? layout()->nameFont() : layout()->textFont();
    const Theme& theme = layout()->theme();
    writeKitProperty(c.item, "color", cell == driftCell && shown_.drift.tint ? colors(*shown_.drift.tint, theme.palette).solid
                                                                  : layout()->textColor());
    if (text == c.text && font == c.font && c.item->width() == c.width && complete)
        return;
    c.text = text;
    c.font = font;
    // Not fitted till the item has laid itself out.
    c.width = complete ? c.item->width() : -1;
    writeKitProperty(c.item, "font", font);
    // The whole text first: the item measures it as it lays it out, and only a text that does not fit is
    // shortened and laid out again. Its content width comes with that layout; its implicit width would take
    // another.
    writeKitProperty(c.item, "text", text);
    if (complete && kitProperty(*c.item, "contentWidth").read(c.item).toReal() > c.item->width())
        writeKitProperty(c.item, "text", elideMiddle(text, c.item->width(), mono ? layout()->nameMetrics() : layout()->textMetrics()));
}

void HistoryRunRow::showSecondLine()
{
    if (!secondLine_ || !layout())
        return;
    const Theme& theme = layout()->theme();
    writeKitProperty(secondLine_, "font", theme.type.caption);
    writeKitProperty(secondLine_, "color", theme.palette.textTertiary);
    writeKitProperty(secondLine_, "text", shown_.secondLine);
    secondLine_->setX(layout()->left(nameColumn));
    secondLine_->setWidth(layout()->columnWidth(nameColumn));
}

void HistoryRunRow::place()
{
    if (!layout() || !built_)
        return;
    // The name over its second line, the pair centred in the row.
    if (QQuickItem* name = cells_[nameCell].item; name && secondLine_) {
        const double top = centredIn(height(), nameHeight + lineSpacing + layout()->secondLineHeight(*secondLine_));
        name->setY(top);
        secondLine_->setY(top + nameHeight + lineSpacing);
    }
    placeWarning();
    placePill();
    placeAction();
}

void HistoryRunRow::showWarning()
{
    QQmlEngine* engine = qmlEngine(this);
    // Made only once a run that warns comes to this row.
    if (!warning_ && shown_.drift.warning && engine && layout()) {
        warning_ = makeKitItem(*engine, symbolQml, *this, [](QQuickItem& symbol) {
            QFont font = kitProperty(symbol, "font").read(&symbol).value<QFont>();
            font.setFamily(symbolFontFamily());
            font.setPixelSize(qRound(symbolPixelSize(warningPoints)));
            writeKitProperty(&symbol, "font", font);
            writeKitProperty(&symbol, "text", symbolGlyph(QStringLiteral("exclamationmark.triangle.fill")));
        });
        if (warning_)
            connect(warning_, &QQuickItem::implicitHeightChanged, this, &HistoryRunRow::placeWarning);
        placeWarning();
    }
    if (!warning_)
        return;
    warning_->setVisible(shown_.drift.warning);
    if (layout())
        writeKitProperty(warning_, "color", colors(StatusRole::warn, layout()->theme().palette).solid);
}

void HistoryRunRow::placeWarning()
{
    QQuickItem* drift = cells_[driftCell].item;
    if (!warning_ || !layout() || !drift)
        return;
    warning_->setX(drift->x() + drift->width() + layout()->theme().metrics.space3);
    warning_->setY(centredIn(height(), warning_->implicitHeight()));
}

void HistoryRunRow::placePill()
{
    if (!pill_ || !layout())
        return;
    pill_->setPosition({layout()->left(statusColumn), centredIn(height(), pill_->height())});
}

void HistoryRunRow::placeAction()
{
    if (!action_ || !layout())
        return;
    action_->setPosition({layout()->left(actionColumn) + layout()->columnWidth(actionColumn) - action_->width(),
                          centredIn(height(), action_->height())});
}

QStringList HistoryRunRow::cellsForReaders() const
{
    return {shown_.name, shown_.plan, shown_.tables, shown_.drift.text, shown_.took, shown_.pill.title};
}

int HistoryRunRow::helpColumnAt(double x) const
{
    if (!layout())
        return -1;
    for (const Column column : {driftColumn, tookColumn})
        if (x >= layout()->left(column) && x < layout()->left(column) + layout()->columnWidth(column))
            return column;
    return -1;
}

QString HistoryRunRow::columnHelp(int column) const
{
    const Comparison* run = history() ? history()->run(index()) : nullptr;
    if (!run)
        return {};
    return column == driftColumn ? comparetext::driftDescription(*run) : comparetext::tookHelp(*run);
}

} // namespace pindrel
