#include "features/comparisons/history/HistoryRunRow.h"

#include "design/icons/Symbols.h"
#include "design/kit/GlyphButton.h"
#include "design/kit/KitItems.h"
#include "design/kit/MiddleTruncation.h"
#include "design/kit/TableKit.h"
#include "design/kit/TableStyle.h"
#include "design/theme/StatusRole.h"
#include "features/comparisons/text/ComparisonsWords.h"

#include <QHoverEvent>
#include <QQmlEngine>

namespace pindrel {
namespace {

enum Column { nameColumn, planColumn, tablesColumn, driftColumn, tookColumn, statusColumn, actionColumn };

constexpr double nameHeight = 18;
constexpr double lineSpacing = 1;
/// Room kept after the drift's figure for its warning symbol.
constexpr double warningRoom = 20;
constexpr double warningPoints = 11;

const QByteArray secondLineQml =
    "import QtQuick\nText { textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1 }\n";
const QByteArray symbolQml = "import QtQuick\n"
                             "Text { textFormat: Text.PlainText; verticalAlignment: Text.AlignVCenter;"
                             " horizontalAlignment: Text.AlignHCenter; Accessible.ignored: true }\n";
const QByteArray pillQml = "import Pindrel.Design\nStatusPill {}\n";
const QByteArray actionQml = "import Pindrel.Design\nIconButton {}\n";
// The engine's shared tool tip, attached to an item laid over the cell so that it shows where the cell's own
// would.
const QByteArray tipQml = "import QtQuick\nimport QtQuick.Controls\n"
                          "Item {\n"
                          "    function show(text: string) { ToolTip.delay = 600; ToolTip.show(text) }\n"
                          "    function hide() { ToolTip.hide() }\n"
                          "}\n";

/// Half a height as a centring anchor takes it, so that a centred item lands on the pixel it did in a
/// layout of anchors.
double half(double height)
{
    const int whole = qRound(height);
    return whole % 2 ? (whole + 1) / 2.0 : whole / 2.0;
}

double centred(double outer, double inner) { return half(outer) - half(inner); }

const Symbols& symbols()
{
    static const Symbols shared;
    return shared;
}

void write(QQuickItem* item, const char* name, const QVariant& value)
{
    if (item)
        kitProperty(*item, name).write(item, value);
}

} // namespace

HistoryRunRow::HistoryRunRow(QQuickItem* parent) : RowChrome(parent)
{
    connect(this, &RowChrome::activated, this, [this] { emit open(shown_.runID); });
}

void HistoryRunRow::setLayout(HistoryLayout* layout)
{
    if (layout == layout_)
        return;
    if (layout_)
        disconnect(layout_, nullptr, this, nullptr);
    layout_ = layout;
    if (layout_)
        connect(layout_, &HistoryLayout::changed, this, [this] {
            place();
            fillTexts();
        });
    emit layoutChanged();
    place();
    fillTexts();
}

void HistoryRunRow::setHistory(ComparisonHistory* history)
{
    if (history == history_)
        return;
    if (history_)
        disconnect(history_, nullptr, this, nullptr);
    history_ = history;
    if (history_) {
        connect(history_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
            if (index_ >= first.row() && index_ <= last.row())
                refill();
        });
        // A reset may hand a reused row the same index for another run.
        connect(history_, &QAbstractItemModel::modelReset, this, &HistoryRunRow::refill);
        connect(history_, &QAbstractItemModel::layoutChanged, this, &HistoryRunRow::refill);
    }
    emit historyChanged();
    refill();
}

void HistoryRunRow::setIndex(int index)
{
    if (index == index_)
        return;
    index_ = index;
    emit indexChanged();
    refill();
}

void HistoryRunRow::componentComplete()
{
    RowChrome::componentComplete();
    build();
    refill();
}

void HistoryRunRow::build()
{
    QQmlEngine* engine = qmlEngine(this);
    if (built_ || !engine)
        return;
    built_ = true;
    static const int kitType = qmlTypeId("Pindrel.Design", 1, 0, "TableKit");
    if (kitType >= 0)
        kit_ = engine->singletonInstance<TableKit*>(kitType);
    if (kit_)
        connect(kit_, qOverload<>(&TableKit::accessibilityActiveChanged), this, &HistoryRunRow::accessibleNameChanged);

    const auto text = [&](const QByteArray& qml) { return makeKitItem(*engine, qml, *this, [](QQuickItem&) {}); };
    name_ = text(plainTextLine);
    secondLine_ = text(secondLineQml);
    plan_ = text(plainTextLine);
    tables_ = text(plainTextLine);
    drift_ = text(plainTextLine);
    took_ = text(plainTextLine);
    if (secondLine_)
        connect(secondLine_, &QQuickItem::implicitHeightChanged, this, &HistoryRunRow::place);
    pill_ = makeKitItem(*engine, pillQml, *this, [this](QQuickItem& pill) {
        write(&pill, "title", shown_.pill.title);
        write(&pill, "role", int(shown_.pill.role));
    });
    if (pill_)
        connect(pill_, &QQuickItem::heightChanged, this, &HistoryRunRow::placePill);
    action_ = makeKitItem(*engine, actionQml, *this, [](QQuickItem&) {});
    if (auto* button = qobject_cast<GlyphButton*>(action_)) {
        connect(button, &GlyphButton::clicked, this, &HistoryRunRow::act);
        connect(button, &QQuickItem::widthChanged, this, &HistoryRunRow::placeAction);
        connect(button, &QQuickItem::heightChanged, this, &HistoryRunRow::placeAction);
    }
    place();
}

void HistoryRunRow::refill()
{
    const Comparison* run = history_ ? history_->run(index_) : nullptr;
    shown_ = run ? historyRowTexts(*run) : HistoryRowTexts{};
    fillTexts();
    emit shownChanged();
    emit accessibleNameChanged();
}

void HistoryRunRow::place()
{
    if (!layout_ || !built_)
        return;
    setWidth(layout_->width());
    setHeight(layout_->rowHeight());
    setImplicitHeight(layout_->rowHeight());
    const double rowHeight = height();
    const auto cell = [&](QQuickItem* item, Column column, double trim = 0) {
        if (!item)
            return;
        item->setX(layout_->left(column));
        item->setY(0);
        item->setWidth(layout_->columnWidth(column) - trim);
        item->setHeight(rowHeight);
    };
    cell(plan_, planColumn);
    cell(tables_, tablesColumn);
    cell(drift_, driftColumn, warningRoom);
    cell(took_, tookColumn);
    // The name over its second line, the pair centred in the row.
    if (name_ && secondLine_) {
        const double top = centred(rowHeight, nameHeight + lineSpacing + secondLine_->implicitHeight());
        name_->setPosition({layout_->left(nameColumn), top});
        name_->setSize({layout_->columnWidth(nameColumn), nameHeight});
        secondLine_->setPosition({layout_->left(nameColumn), top + nameHeight + lineSpacing});
        secondLine_->setWidth(layout_->columnWidth(nameColumn));
    }
    placeWarning();
    placePill();
    placeAction();
}

void HistoryRunRow::fillTexts()
{
    if (!layout_ || !built_)
        return;
    const Theme& theme = layout_->theme();
    const QColor textColor = layout_->textColor();
    const auto fill = [&](QQuickItem* item, const QString& text, const QFont& font, const QFontMetricsF& metrics,
                          const QColor& color) {
        if (!item)
            return;
        write(item, "font", font);
        write(item, "color", color);
        write(item, "text", elideMiddle(text, item->width(), metrics));
    };
    fill(name_, shown_.name, layout_->nameFont(), layout_->nameMetrics(), textColor);
    write(secondLine_, "font", theme.type.caption);
    write(secondLine_, "color", theme.palette.textTertiary);
    write(secondLine_, "text", shown_.secondLine);
    fill(plan_, shown_.plan, layout_->textFont(), layout_->textMetrics(), textColor);
    fill(tables_, shown_.tables, layout_->textFont(), layout_->textMetrics(), textColor);
    const bool mono = shown_.drift.identifier;
    fill(drift_, shown_.drift.text, mono ? layout_->nameFont() : layout_->textFont(),
         mono ? layout_->nameMetrics() : layout_->textMetrics(),
         shown_.drift.tint ? colors(*shown_.drift.tint, theme.palette).solid : textColor);
    fill(took_, shown_.took, layout_->textFont(), layout_->textMetrics(), textColor);
    write(pill_, "title", shown_.pill.title);
    write(pill_, "role", int(shown_.pill.role));
    write(action_, "systemImage", shown_.canStop ? QStringLiteral("stop.circle") : QStringLiteral("trash"));
    write(action_, "help", ComparisonsWords::rowActionHelp(shown_.canStop));
    showWarning();
}

void HistoryRunRow::showWarning()
{
    QQmlEngine* engine = qmlEngine(this);
    // Made only once a run that warns comes to this row.
    if (!warning_ && shown_.drift.warning && engine && layout_) {
        warning_ = makeKitItem(*engine, symbolQml, *this, [](QQuickItem& symbol) {
            QFont font = kitProperty(symbol, "font").read(&symbol).value<QFont>();
            font.setFamily(symbolFontFamily());
            font.setPixelSize(qRound(symbols().pixelSize(warningPoints)));
            write(&symbol, "font", font);
            write(&symbol, "text", symbols().glyph(QStringLiteral("exclamationmark.triangle.fill")));
        });
        if (warning_)
            connect(warning_, &QQuickItem::implicitHeightChanged, this, &HistoryRunRow::placeWarning);
        placeWarning();
    }
    if (!warning_)
        return;
    warning_->setVisible(shown_.drift.warning);
    if (layout_)
        write(warning_, "color", colors(StatusRole::warn, layout_->theme().palette).solid);
}

void HistoryRunRow::placeWarning()
{
    if (!warning_ || !layout_ || !drift_)
        return;
    warning_->setX(drift_->x() + drift_->width() + layout_->theme().metrics.space3);
    warning_->setY(centred(height(), warning_->implicitHeight()));
}

void HistoryRunRow::placePill()
{
    if (!pill_ || !layout_)
        return;
    pill_->setPosition({layout_->left(statusColumn), centred(height(), pill_->height())});
}

void HistoryRunRow::placeAction()
{
    if (!action_ || !layout_)
        return;
    action_->setPosition({layout_->left(actionColumn) + layout_->columnWidth(actionColumn) - action_->width(),
                          centred(height(), action_->height())});
}

void HistoryRunRow::act()
{
    if (shown_.canStop)
        emit stop(shown_.runID);
    else
        emit remove(shown_.runID);
}

QString HistoryRunRow::accessibleName() const
{
    if (!kit_ || !kit_->accessibilityActive())
        return {};
    return rowAccessibleName({shown_.name, shown_.plan, shown_.tables, shown_.drift.text, shown_.took, shown_.pill.title});
}

int HistoryRunRow::helpColumnAt(double x) const
{
    if (!layout_)
        return -1;
    for (const Column column : {driftColumn, tookColumn})
        if (x >= layout_->left(column) && x < layout_->left(column) + layout_->columnWidth(column))
            return column;
    return -1;
}

void HistoryRunRow::hoverHelp(int column)
{
    const bool moved = column != helpColumn_;
    helpColumn_ = column;
    if (column < 0) {
        if (tip_)
            QMetaObject::invokeMethod(tip_, "hide");
        return;
    }
    const Comparison* run = history_ ? history_->run(index_) : nullptr;
    const QString help = !run ? QString()
                         : column == driftColumn ? comparetext::driftDescription(*run)
                                                 : comparetext::tookHelp(*run);
    QQmlEngine* engine = qmlEngine(this);
    if (help.isEmpty() || !engine || !layout_) {
        if (tip_ && moved)
            QMetaObject::invokeMethod(tip_, "hide");
        return;
    }
    if (!tip_)
        tip_ = makeKitItem(*engine, tipQml, *this, [](QQuickItem&) {});
    if (!tip_)
        return;
    tip_->setPosition({layout_->left(column), 0});
    tip_->setSize({layout_->columnWidth(column), height()});
    QMetaObject::invokeMethod(tip_, "show", Q_ARG(QString, help));
}

void HistoryRunRow::hoverEnterEvent(QHoverEvent* event)
{
    RowChrome::hoverEnterEvent(event);
    hoverHelp(helpColumnAt(event->position().x()));
}

void HistoryRunRow::hoverMoveEvent(QHoverEvent* event)
{
    if (const int column = helpColumnAt(event->position().x()); column != helpColumn_)
        hoverHelp(column);
    event->ignore();
}

void HistoryRunRow::hoverLeaveEvent(QHoverEvent* event)
{
    RowChrome::hoverLeaveEvent(event);
    hoverHelp(-1);
}

void HistoryRunRow::itemChange(ItemChange change, const ItemChangeData& value)
{
    RowChrome::itemChange(change, value);
    // A hidden row hears no leave, so its tip goes with it.
    if (change == ItemVisibleHasChanged && !isVisible() && helpColumn_ >= 0)
        hoverHelp(-1);
}

} // namespace pindrel
