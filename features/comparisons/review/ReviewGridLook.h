#pragma once
// What every cell of the row review grid draws with: the column widths the grid is given and the fonts,
// colours and spacing worked out from the theme once per change, so that a cell carries no bindings. It
// also keeps the include boxes that cells leaving the mark column hand back, for the next mark cell.

#include "design/env/ThemeProvider.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQuickItem;

namespace pindrel {

class RowReviewModel;

class ReviewGridLook : public QObject, public QQmlParserStatus, private QAccessible::ActivationObserver {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(pindrel::RowReviewModel* review READ review WRITE setReview NOTIFY reviewChanged)
    Q_PROPERTY(qreal checkWidth READ checkWidth WRITE setCheckWidth NOTIFY changed)
    Q_PROPERTY(qreal keyWidth READ keyWidth WRITE setKeyWidth NOTIFY changed)
    Q_PROPERTY(qreal sideWidth READ sideWidth WRITE setSideWidth NOTIFY changed)
    /// The part of the rows in view, sideways, in the rows' coordinates: a row's rule runs across it.
    Q_PROPERTY(qreal viewLeft READ viewLeft WRITE setViewLeft NOTIFY viewChanged)
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewChanged)
public:
    /// The include box's height, which a cell's own height leaves room for.
    static constexpr qreal boxHeight = 20;

    struct Style {
        QFont mono;
        QFont caption;
        QColor textPrimary;
        QColor textSecondary;
        QColor textTertiary;
        QColor keyLabel;
        QColor warnSoft;
        QColor warnOnSoft;
        QColor hairline;
        /// The include box's symbol: its font, the colour of an included row's, and the glyphs.
        QFont symbol;
        QColor accent;
        QString includedGlyph;
        QString excludedGlyph;
        qreal space3 = 6;
        /// The leading inset of the mark column.
        qreal inset = 12;
        qreal hairlineWidth = 1;
    };

    explicit ReviewGridLook(QObject* parent = nullptr);
    ~ReviewGridLook() override;

    RowReviewModel* review() const;
    void setReview(RowReviewModel* review);
    qreal checkWidth() const { return checkWidth_; }
    void setCheckWidth(qreal width);
    qreal keyWidth() const { return keyWidth_; }
    void setKeyWidth(qreal width);
    qreal sideWidth() const { return sideWidth_; }
    void setSideWidth(qreal width);
    qreal viewLeft() const { return viewLeft_; }
    void setViewLeft(qreal left);
    qreal viewWidth() const { return viewWidth_; }
    void setViewWidth(qreal width);
    /// The width a value of the column kind is laid out in ("key", "source", "target").
    qreal naturalWidth(const QString& cell) const;
    const Style& style() const { return style_; }
    /// The height of a value's line of text, as the first value cell measured it (0 before any). Every value
    /// is one line in the same face, so the others take it without measuring (a text measures itself by laying
    /// its text out again).
    qreal lineHeight() const { return lineHeight_; }
    /// A line measured anew: a font that lands later changes it, and every cell lays itself out again.
    void noteLineHeight(qreal height);
    /// While a screen reader listens, cells make their texts readable (static text under what they say).
    bool readerListening() const { return readerListening_; }

    /// An include box for `cell`, whose row is `included`: one handed back earlier, or a new one. It is a
    /// check box, and its content item is its symbol. Null outside an engine.
    QQuickItem* takeBox(QQuickItem& cell, bool included);
    /// Writes the glyph and colour of an include box's symbol.
    void dressSymbol(QQuickItem& symbol, bool included) const;
    void giveBack(QQuickItem* box);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void reviewChanged();
    /// The widths, the theme or the reader's listening changed: cells lay themselves out again.
    void changed();
    void viewChanged();

private:
    void restyle();
    void accessibilityActiveChanged(bool active) override;

    QPointer<RowReviewModel> review_;
    qreal checkWidth_ = 34;
    qreal keyWidth_ = 140;
    qreal sideWidth_ = 170;
    qreal viewLeft_ = 0;
    qreal viewWidth_ = 0;
    Style style_;
    bool readerListening_ = false;
    qreal lineHeight_ = 0;
    QPointer<ThemeProvider> theme_;
    std::vector<QPointer<QQuickItem>> spareBoxes_;
};

} // namespace pindrel
