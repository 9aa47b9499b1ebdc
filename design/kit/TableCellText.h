#pragma once
// The text of one cell on one line, in its column kind's font and its emphasis colour (or the tint when one
// is given). Text that does not fit is shortened in the middle so that its beginning and end stay visible.
// The caller gives the width; the cell fills the height of the item it sits in (unless given a height of its
// own) and centres its text. Lists repeat it in every cell, so its text, font and colour are worked out here
// when an input changes, and its one Text item carries no bindings.

#include "design/env/ThemeProvider.h"
#include "design/kit/ColumnSpec.h"
#include "design/kit/FittedText.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class TableCellText : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(pindrel::ColumnKinds::ColumnKind kind READ kind WRITE setKind NOTIFY lookChanged)
    Q_PROPERTY(pindrel::CellEmphases::CellEmphasis emphasis READ emphasis WRITE setEmphasis NOTIFY lookChanged)
    /// The text's colour while `tinted`; otherwise the emphasis colour.
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY lookChanged)
    Q_PROPERTY(bool tinted READ tinted WRITE setTinted NOTIFY lookChanged)
    /// A `Text` horizontal alignment.
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY
                   horizontalAlignmentChanged)
    /// The text a row reads out for this cell: the text unless given.
    Q_PROPERTY(QString accessibleText READ accessibleText WRITE setAccessibleText NOTIFY accessibleTextChanged)
    /// False leaves the cell blank (a control cell draws its control instead).
    Q_PROPERTY(bool shows READ shows WRITE setShows NOTIFY showsChanged)
    Q_PROPERTY(QString shownText READ shownText NOTIFY shownTextChanged)
    Q_PROPERTY(QFont font READ font NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color NOTIFY lookChanged)
    /// The width of the text as shown, for what sits just after it.
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentWidthChanged)
public:
    explicit TableCellText(QQuickItem* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    ColumnKind kind() const { return kind_; }
    void setKind(ColumnKind kind);
    CellEmphasis emphasis() const { return emphasis_; }
    void setEmphasis(CellEmphasis emphasis);
    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    bool tinted() const { return tinted_; }
    void setTinted(bool tinted);
    int horizontalAlignment() const { return alignment_; }
    void setHorizontalAlignment(int alignment);
    QString accessibleText() const { return accessibleText_ ? *accessibleText_ : text_; }
    void setAccessibleText(const QString& text);
    bool shows() const { return shows_; }
    void setShows(bool shows);
    QString shownText() const { return shownText_; }
    QFont font() const { return font_; }
    QColor color() const { return color_; }
    qreal contentWidth() const;
    /// The Text item, once the cell is complete (for tests).
    QQuickItem* label() const { return label_; }

signals:
    void textChanged();
    void lookChanged();
    void horizontalAlignmentChanged();
    void accessibleTextChanged();
    void showsChanged();
    void shownTextChanged();
    void contentWidthChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void restyle();
    void reshow();
    void followParent();
    void setOwnHeight(qreal height);
    void setOwnImplicitHeight();
    void makeLabel();

    QString text_;
    ColumnKind kind_ = ColumnKind::text;
    CellEmphasis emphasis_ = CellEmphasis::primary;
    QColor tint_;
    bool tinted_ = false;
    int alignment_ = Qt::AlignLeft;
    std::optional<QString> accessibleText_;
    bool shows_ = true;
    QString shownText_;
    QFont font_;
    QColor color_;
    /// Whether the Text lays text out to the widths the font's metrics give.
    bool drawsAsMeasured_ = false;
    FittedText fit_;
    QPointer<ThemeProvider> theme_;
    QQuickItem* label_ = nullptr;
    QMetaObject::Connection parentHeight_;
    /// Set when the caller gives the height; till then the cell takes its parent's.
    bool heightGiven_ = false;
    bool settingHeight_ = false;
};

} // namespace pindrel
