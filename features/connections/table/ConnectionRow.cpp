#include "features/connections/table/ConnectionRow.h"

#include "design/kit/GlyphButton.h"
#include "design/kit/KeyedRows.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "design/kit/RowParts.h"
#include "design/kit/StatusCapsule.h"
#include "design/kit/TableStyle.h"
#include "features/connections/text/ConnectionsWords.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QQmlEngine>

#include <utility>

namespace pindrel {
namespace {

// Plain Text, named for readers (AccessibleNaming) only once one listens.
const QByteArray statedText = "import QtQuick\nText { textFormat: Text.PlainText }\n";
const QByteArray healthChecking = "import QtQuick\nimport Pindrel.Connections\nHealthChecking {}\n";
const QByteArray hoverHelp = "import QtQuick\nimport Pindrel.Design\nHoverHelp { anchors.fill: parent }\n";

/// The name line's height, whether or not a mismatch line sits under it.
constexpr qreal nameHeight = 18;
constexpr qreal buttonSpacing = 2;

} // namespace

ConnectionRow::ConnectionRow(QQuickItem* parent) : ModelRow(parent)
{
    connect(this, &ConnectionRow::lookChanged, this, [this] { polish(); });
    connect(this, &RowChrome::hoveringChanged, this, &ConnectionRow::makeHoverHelp);
}

KeyedRows* ConnectionRow::rows() const { return static_cast<KeyedRows*>(model()); }

void ConnectionRow::setRows(KeyedRows* rows)
{
    if (rows == this->rows())
        return;
    watch(rows, Moves::insertedRemovedMoved);
    if (rows) {
        static constexpr std::array<const char*, fieldCount> roles{
            "connectionID", "name",         "mismatch",     "serverRole", "engine",       "address", "healthTitle",
            "healthRole",   "healthSymbol", "healthDetail", "healthHelp", "healthRemark", "busy"};
        for (size_t i = 0; i < roles.size(); ++i) {
            const int role = rows->role(roles[i]);
            columns_[i] = role < 0 ? -1 : role - Qt::UserRole - 1;
        }
    }
    emit rowsChanged();
    refill();
}

ConnectionRow::Shown ConnectionRow::read() const
{
    if (!rows() || index() < 0 || index() >= rows()->count())
        return {};
    const QVariantList& record = rows()->rows()[size_t(index())];
    const auto at = [&](int field) { return columns_[size_t(field)] < 0 ? QVariant() : record.value(columns_[size_t(field)]); };
    return {at(0).toString(), at(1).toString(), at(2).toString(), at(3).toString(), at(4).toString(),
            at(5).toString(), at(6).toString(), at(7).toInt(),    at(8).toString(), at(9).toString(),
            at(10).toString(), at(11).toBool(), at(12).toBool()};
}

void ConnectionRow::refill()
{
    // A row the list has just removed keeps what it showed till the list lets it go.
    if (!rows() || index() < 0 || index() >= rows()->count())
        return;
    Shown next = read();
    if (next == shown_)
        return;
    const Shown was = std::exchange(shown_, std::move(next));
    if (!built_)
        return;
    if (was.healthDetail != shown_.healthDetail)
        detailNaming_.rename(was.healthDetail, shown_.healthDetail);
    if (was.mismatch != shown_.mismatch)
        mismatchNaming_.rename(was.mismatch, shown_.mismatch);
    // At once rather than at the next frame: whether a check runs is read out as soon as it starts.
    showHealthState();
    showToReaders();
    emit shownChanged();
    emit accessibleNameChanged();
    polish();
}

void ConnectionRow::setLook(ConnectionsRowLook* look)
{
    if (look == this->look())
        return;
    // Columns resized or the theme changed: the row lays out again.
    follow(look);
    emit lookChanged();
}

QString ConnectionRow::healthText() const
{
    if (shown_.busy)
        return ConnectionsWords::checking();
    return shown_.healthDetail.isEmpty() ? shown_.healthTitle : shown_.healthTitle + QStringLiteral(", ") + shown_.healthDetail;
}

QStringList ConnectionRow::cellsForReaders() const
{
    return {shown_.name, shown_.serverRole, shown_.engine, shown_.address, healthText()};
}

void ConnectionRow::componentComplete()
{
    ModelRow::componentComplete();
    shown_ = read();
    built_ = true;
    listenForReaders();
    makeParts();
    showHealthState();
    showToReaders();
    // The list places rows by their height at once; the cells wait for the columns to settle before the frame.
    if (look())
        setHeight(look()->rowHeight());
    emit shownChanged();
    emit accessibleNameChanged();
    polish();
}

void ConnectionRow::showHealthState()
{
    if (!pill_)
        return;
    if (shown_.busy && !checking_)
        if (QQmlEngine* engine = qmlEngine(this)) {
            checking_ = makeKitItem(*engine, healthChecking, *this, [](QQuickItem&) {});
            if (checking_)
                connect(checking_, &QQuickItem::heightChanged, this, [this] { polish(); });
        }
    if (checking_)
        checking_->setVisible(shown_.busy);
    pill_->setVisible(!shown_.busy);
    // The detail after the pill is made when a connection first has one to show.
    const bool detailed = !shown_.busy && !shown_.healthDetail.isEmpty();
    if (detailed && !detail_)
        if (QQmlEngine* engine = qmlEngine(this)) {
            detail_ = makeKitItem(*engine, statedText, *this, [this](QQuickItem& made) { styleDetail(made); });
            if (detail_) {
                // Read out after the pill, before the actions, as laid out.
                detail_->stackAfter(pill_);
                detailNaming_.complete(*detail_, QAccessible::StaticText, shown_.healthDetail);
            }
        }
    if (detail_)
        detail_->setVisible(detailed);
}

void ConnectionRow::styleDetail(QQuickItem& detail) const
{
    const ConnectionsRowLook* look = this->look();
    if (!look)
        return;
    writeKitProperty(&detail, "font", shown_.healthRemark ? look->remarkFont() : look->detailFont());
    writeKitProperty(&detail, "color", look->detailColor());
    writeKitProperty(&detail, "text", shown_.healthDetail);
}

void ConnectionRow::showPartsToReaders()
{
    // The pill's help is read out with the pill. Its accessibility object is made only once a reader
    // listens, as the kit's pill makes its own: lists repeat them on every row.
    if (QObject* pill = pill_ ? accessibleAttached(*pill_) : nullptr)
        writeKitProperty(pill, "description", shown_.healthHelp);
}

void ConnectionRow::makeHoverHelp()
{
    // The pill's help is made when the pointer first comes onto the row, not with every row of a long list.
    if (!hovering() || !pill_ || pillHelp_)
        return;
    if (QQmlEngine* engine = qmlEngine(this))
        pillHelp_ = makeKitItem(*engine, hoverHelp, *pill_, [&](QQuickItem& area) { writeKitProperty(&area, "help", shown_.healthHelp); });
}

void ConnectionRow::updatePolish()
{
    ModelRow::updatePolish();
    refill();
    layOut();
}

void ConnectionRow::makeParts()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    // The kit's pill and buttons are made as they are, not from a QML document each. The pill takes its
    // health before it completes, so that it lays its title out once.
    pill_ = makeKitObject<StatusCapsule>(*engine, *this, [this](StatusCapsule& made) {
        made.setTitle(shown_.healthTitle);
        made.setRole(shown_.healthRole);
        made.setSystemImage(shown_.healthSymbol);
    });
    // The pill sizes itself to its title; the detail follows it.
    connect(pill_, &QQuickItem::widthChanged, this, [this] { polish(); });
    connect(pill_, &QQuickItem::heightChanged, this, [this] { polish(); });
    const std::array<std::pair<QString, QString>, 3> actions{{{QStringLiteral("pencil"), ConnectionsWords::editHelp()},
                                                              {QStringLiteral("arrow.clockwise"), ConnectionsWords::checkHelp()},
                                                              {QStringLiteral("trash"), ConnectionsWords::deleteHelp()}}};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = makeKitObject<GlyphButton>(*engine, *this, [&](GlyphButton& made) {
            made.setSystemImage(actions[i].first);
            made.setHelp(actions[i].second);
        });
        void (ConnectionRow::*const signal)() = i == 0 ? &ConnectionRow::edit : i == 1 ? &ConnectionRow::check : &ConnectionRow::remove;
        connect(buttons_[i], &GlyphButton::clicked, this, signal);
    }
}

LineFont ConnectionRow::lineFont(CellFont& held, const QFont& font, QQuickItem& line)
{
    if (!held.known || held.font != font) {
        held.known = true;
        held.font = font;
        held.metrics = QFontMetricsF(font);
        held.drawsAsMeasured = drawsAsMeasured(line, font);
    }
    return {held.font, held.metrics, held.drawsAsMeasured};
}

void ConnectionRow::layOut()
{
    if (!look() || !pill_)
        return;
    const ConnectionsRowLook& look = *this->look();
    if (look.columns() < 6)
        return;
    const auto x = [&](int column) { return look.left(column); };
    const auto width = [&](int column) { return look.columnWidth(column); };
    const qreal height = look.rowHeight();
    setImplicitHeight(height);
    setHeight(height);
    const QColor secondary = look.secondaryColor();
    // Whether a font draws as measured is tried before any cell is made: that takes a line of its own.
    const LineFont textLine = lineFont(textFont_, look.textFont(), *this);
    const LineFont identifierLine = lineFont(identifierFont_, look.identifierFont(), *this);
    const auto cell = [&](int index, const QString& text, const LineFont& line, const QColor& color, const QRectF& frame) {
        const QFont& font = line.font;
        const auto style = [&](QQuickItem& item, bool made) {
            item.setPosition(frame.topLeft());
            item.setSize(frame.size());
            writeKitProperty(&item, "font", font);
            writeKitProperty(&item, "color", color);
            // A text that fits is laid out once, by its line, and not measured apart.
            fitted_[size_t(index)].show(item, text, frame.width(), line, made);
        };
        QQuickItem*& item = texts_[size_t(index)];
        if (item) {
            style(*item, true);
            return;
        }
        // Made with its font, place and words, so that it lays itself out once rather than empty first; in the
        // cells' order before the pill, as readers and painting always took them.
        QQmlEngine* engine = qmlEngine(this);
        if (!engine)
            return;
        item = makeTextLine(*engine, TextLine::plain, *this, [&](QQuickItem& made) { style(made, false); });
        if (!item)
            return;
        item->stackBefore(pill_);
        fitted_[size_t(index)].settle(*item, frame.width(), line.metrics);
    };

    // The name, and the mismatch under it: the pair centred in the row.
    qreal nameTop = centredIn(height, nameHeight);
    const auto styleMismatch = [&](QQuickItem& line) {
        line.setWidth(width(0));
        writeKitProperty(&line, "font", look.mismatchFont());
        writeKitProperty(&line, "color", look.mismatchColor());
        writeKitProperty(&line, "text", shown_.mismatch);
    };
    if (!shown_.mismatch.isEmpty() && !mismatchLine_)
        if (QQmlEngine* engine = qmlEngine(this)) {
            mismatchLine_ = makeTextLine(*engine, TextLine::elided, *this, styleMismatch);
            if (mismatchLine_)
                mismatchNaming_.complete(*mismatchLine_, QAccessible::StaticText, shown_.mismatch);
        }
    if (mismatchLine_) {
        mismatchLine_->setVisible(!shown_.mismatch.isEmpty());
        if (!shown_.mismatch.isEmpty()) {
            styleMismatch(*mismatchLine_);
            const qreal lineHeight = mismatchLine_->implicitHeight();
            mismatchLine_->setHeight(lineHeight);
            nameTop = centredIn(height, nameHeight + lineHeight);
            mismatchLine_->setPosition({x(0), nameTop + nameHeight});
        }
    }
    cell(0, shown_.name, textLine, look.primaryColor(), {x(0), nameTop, width(0), nameHeight});
    cell(1, shown_.serverRole, textLine, secondary, {x(1), 0, width(1), height});
    cell(2, shown_.engine, textLine, secondary, {x(2), 0, width(2), height});
    cell(3, shown_.address, identifierLine, secondary, {x(3), 0, width(3), height});

    // Health: the checking line while a check runs, else the pill and its detail.
    showHealthState();
    if (checking_)
        checking_->setPosition({x(4), centredIn(height, checking_->height())});
    pill_->setTitle(shown_.healthTitle);
    pill_->setRole(shown_.healthRole);
    pill_->setSystemImage(shown_.healthSymbol);
    if (pillHelp_)
        writeKitProperty(pillHelp_, "help", shown_.healthHelp);
    pill_->setPosition({x(4), centredIn(height, pill_->height())});
    if (detail_) {
        styleDetail(*detail_);
        detail_->setPosition({x(4) + pill_->width() + look.healthGap(), centredIn(height, detail_->height())});
    }

    qreal buttonX = x(5);
    for (GlyphButton* button : buttons_) {
        if (!button)
            continue;
        button->setPosition({buttonX, centredIn(height, button->height())});
        buttonX += button->width() + buttonSpacing;
    }
}

} // namespace pindrel
