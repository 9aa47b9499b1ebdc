#include "features/connections/table/ConnectionRow.h"

#include "design/kit/GlyphButton.h"
#include "design/kit/KitItems.h"
#include "features/connections/text/ConnectionsText.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QJSValue>
#include <QMetaProperty>
#include <QQmlEngine>

namespace pindrel {
namespace {

const QByteArray statedLine = "import QtQuick\nimport Pindrel.Design\nPlainText { elide: Text.ElideRight; maximumLineCount: 1 }\n";
const QByteArray statedText = "import QtQuick\nimport Pindrel.Design\nPlainText {}\n";
const QByteArray healthPill = "import QtQuick\nimport Pindrel.Connections\nHealthPill {}\n";
const QByteArray healthChecking = "import QtQuick\nimport Pindrel.Connections\nHealthChecking {}\n";
const QByteArray iconButton = "import QtQuick\nimport Pindrel.Design\nIconButton {}\n";
const QByteArray hoverHelp = "import QtQuick\nimport Pindrel.Design\nHoverHelp { anchors.fill: parent }\n";

/// The name line's height, whether or not a mismatch line sits under it.
constexpr qreal nameHeight = 18;
constexpr qreal buttonSpacing = 2;

/// A list of numbers held by a QML property, whether a JS array or a typed list.
QList<qreal> reals(QVariant value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    QList<qreal> out;
    for (const QVariant& each : value.toList())
        out << each.toReal();
    return out;
}

/// Where anchors.verticalCenter puts an item of `height` in `room`: Qt Quick centres an odd whole size half a
/// pixel low, so that the item lands on whole pixels as the rows around it do.
qreal centred(qreal room, qreal height)
{
    const auto middle = [](qreal size) { return int(size) % 2 ? (size + 1) / 2 : size / 2; };
    return middle(room) - middle(height);
}

template <typename T> T lookValue(const QObject& look, const char* name)
{
    return look.property(name).value<T>();
}

} // namespace

ConnectionRow::ConnectionRow(QQuickItem* parent) : RowChrome(parent)
{
    // A reused row takes every role anew: it lays out once, before the next frame.
    connect(this, &ConnectionRow::cellsChanged, this, [this] {
        showHealthState();
        polish();
    });
    connect(this, &ConnectionRow::lookChanged, this, [this] { polish(); });
    connect(this, &RowChrome::hoveringChanged, this, &ConnectionRow::makeHoverHelp);
}

void ConnectionRow::setLook(QObject* look)
{
    if (look == look_)
        return;
    if (look_)
        disconnect(look_, nullptr, this, nullptr);
    look_ = look;
    if (look) {
        // Any of the look's values (columns resized, theme changed) lays the row out again.
        const QMetaMethod changed = staticMetaObject.method(staticMetaObject.indexOfSignal("lookChanged()"));
        const QMetaObject* type = look->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < type->propertyCount(); ++i)
            if (const QMetaProperty property = type->property(i); property.hasNotifySignal())
                connect(look, property.notifySignal(), this, changed);
    }
    emit lookChanged();
}

QString ConnectionRow::healthText() const
{
    if (busy_)
        return ConnectionsText::checking();
    return healthDetail_.isEmpty() ? healthTitle_ : healthTitle_ + QStringLiteral(", ") + healthDetail_;
}

void ConnectionRow::componentComplete()
{
    RowChrome::componentComplete();
    makeParts();
    showHealthState();
    // The list places rows by their height at once; the cells wait for the columns to settle before the frame.
    if (look_)
        setHeight(lookValue<qreal>(*look_, "rowHeight"));
    polish();
}

void ConnectionRow::showHealthState()
{
    // At once rather than at the next frame: whether a check runs is read out as soon as it starts.
    if (!pill_ || !detail_)
        return;
    if (busy_ && !checking_)
        if (QQmlEngine* engine = qmlEngine(this)) {
            checking_ = makeKitItem(*engine, healthChecking, *this, [](QQuickItem&) {});
            if (checking_)
                connect(checking_, &QQuickItem::heightChanged, this, [this] { polish(); });
        }
    if (checking_)
        checking_->setVisible(busy_);
    pill_->setVisible(!busy_);
    detail_->setVisible(!busy_ && !healthDetail_.isEmpty());
}

void ConnectionRow::makeHoverHelp()
{
    // The pill's help is made when the pointer first comes onto the row, not with every row of a long list.
    if (!hovering() || !pill_ || pillHelp_)
        return;
    if (QQmlEngine* engine = qmlEngine(this))
        pillHelp_ = makeKitItem(*engine, hoverHelp, *pill_, [&](QQuickItem& area) { writeKitProperty(&area, "help", healthHelp_); });
}

void ConnectionRow::updatePolish()
{
    RowChrome::updatePolish();
    layOut();
}

void ConnectionRow::makeParts()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    const auto none = [](QQuickItem&) {};
    for (QQuickItem*& text : texts_)
        text = makeKitItem(*engine, plainTextLine, *this, none);
    pill_ = makeKitItem(*engine, healthPill, *this, none);
    detail_ = makeKitItem(*engine, statedText, *this, none);
    if (pill_) {
        // The pill sizes itself to its title; the detail follows it.
        connect(pill_, &QQuickItem::widthChanged, this, [this] { polish(); });
        connect(pill_, &QQuickItem::heightChanged, this, [this] { polish(); });
    }
    const std::array<std::pair<QString, QString>, 3> actions{{{QStringLiteral("pencil"), ConnectionsText::editHelp()},
                                                              {QStringLiteral("arrow.clockwise"), ConnectionsText::checkHelp()},
                                                              {QStringLiteral("trash"), ConnectionsText::deleteHelp()}}};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = makeKitItem(*engine, iconButton, *this, [&](QQuickItem& button) {
            writeKitProperty(&button, "systemImage", actions[i].first);
            writeKitProperty(&button, "help", actions[i].second);
        });
        if (auto* button = qobject_cast<GlyphButton*>(buttons_[i])) {
            void (ConnectionRow::*const signal)() = i == 0 ? &ConnectionRow::edit : i == 1 ? &ConnectionRow::check : &ConnectionRow::remove;
            connect(button, &GlyphButton::clicked, this, signal);
        }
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
    if (!look_ || !texts_[0] || !pill_ || !detail_)
        return;
    const QList<qreal> x = reals(look_->property("cellX"));
    const QList<qreal> width = reals(look_->property("widths"));
    if (x.size() < 6 || width.size() < 6)
        return;
    const qreal height = lookValue<qreal>(*look_, "rowHeight");
    setImplicitHeight(height);
    setHeight(height);
    const QFont textFont = lookValue<QFont>(*look_, "textFont");
    const QColor secondary = lookValue<QColor>(*look_, "secondaryColor");
    const QFont identifierFont = lookValue<QFont>(*look_, "identifierFont");
    const auto cell = [&](int index, const QString& text, CellFont& held, const QFont& font, const QColor& color,
                          const QRectF& frame) {
        QQuickItem* item = texts_[size_t(index)];
        item->setPosition(frame.topLeft());
        item->setSize(frame.size());
        writeKitProperty(item, "font", font);
        writeKitProperty(item, "color", color);
        // A text that fits is laid out once, by its line, and not measured apart.
        fitted_[size_t(index)].show(*item, text, frame.width(),
                                    lineFont(held, font, *item));
    };

    // The name, and the mismatch under it: the pair centred in the row.
    qreal nameTop = centred(height, nameHeight);
    if (!mismatch_.isEmpty() && !mismatchLine_)
        if (QQmlEngine* engine = qmlEngine(this))
            mismatchLine_ = makeKitItem(*engine, statedLine, *this, [](QQuickItem&) {});
    if (mismatchLine_) {
        mismatchLine_->setVisible(!mismatch_.isEmpty());
        if (!mismatch_.isEmpty()) {
            mismatchLine_->setWidth(width[0]);
            writeKitProperty(mismatchLine_, "font", lookValue<QFont>(*look_, "mismatchFont"));
            writeKitProperty(mismatchLine_, "color", lookValue<QColor>(*look_, "mismatchColor"));
            writeKitProperty(mismatchLine_, "text", mismatch_);
            const qreal lineHeight = mismatchLine_->implicitHeight();
            mismatchLine_->setHeight(lineHeight);
            nameTop = centred(height, nameHeight + lineHeight);
            mismatchLine_->setPosition({x[0], nameTop + nameHeight});
        }
    }
    cell(0, name_, textFont_, textFont, lookValue<QColor>(*look_, "primaryColor"), {x[0], nameTop, width[0], nameHeight});
    cell(1, serverRole_, textFont_, textFont, secondary, {x[1], 0, width[1], height});
    cell(2, engine_, textFont_, textFont, secondary, {x[2], 0, width[2], height});
    cell(3, address_, identifierFont_, identifierFont, secondary, {x[3], 0, width[3], height});

    // Health: the checking line while a check runs, else the pill and its detail.
    showHealthState();
    if (checking_)
        checking_->setPosition({x[4], centred(height, checking_->height())});
    writeKitProperty(pill_, "title", healthTitle_);
    writeKitProperty(pill_, "role", healthRole_);
    writeKitProperty(pill_, "systemImage", healthSymbol_);
    writeKitProperty(pill_, "help", healthHelp_);
    if (pillHelp_)
        writeKitProperty(pillHelp_, "help", healthHelp_);
    pill_->setPosition({x[4], centred(height, pill_->height())});
    writeKitProperty(detail_, "font", lookValue<QFont>(*look_, healthRemark_ ? "remarkFont" : "detailFont"));
    writeKitProperty(detail_, "color", lookValue<QColor>(*look_, "detailColor"));
    writeKitProperty(detail_, "text", healthDetail_);
    detail_->setPosition({x[4] + pill_->width() + lookValue<qreal>(*look_, "healthGap"), centred(height, detail_->height())});

    qreal buttonX = x[5];
    for (QQuickItem* button : buttons_) {
        if (!button)
            continue;
        button->setPosition({buttonX, centred(height, button->height())});
        buttonX += button->width() + buttonSpacing;
    }
}

} // namespace pindrel
