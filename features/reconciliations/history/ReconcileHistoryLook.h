#pragma once
// What every row of the reconciliation history shares: where its cells and its action fall, its size, and
// the fonts and colours of its texts, worked out once for the table when its columns, its width or the theme
// change, so that a row reads them as plain values.

#include "design/kit/FittedText.h"
#include "design/kit/RowLook.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace pindrel {

class ReconcileHistoryLook : public pindrel::RowLook { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The width of each column, as the header lays them out.
    Q_PROPERTY(QVariantList widths READ widthList WRITE setWidths NOTIFY changed)
    /// The width of the table, and so of a row.
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    /// The width of the row's trailing action.
    Q_PROPERTY(qreal actionWidth READ actionWidth WRITE setActionWidth NOTIFY changed)
    Q_PROPERTY(qreal rowHeight READ rowHeight WRITE setRowHeight NOTIFY changed)
public:
    explicit ReconcileHistoryLook(QObject* parent = nullptr);

    qreal width() const { return width_; }
    void setWidth(qreal width);
    qreal actionWidth() const { return actionWidth_; }
    void setActionWidth(qreal width);

    /// Where the action starts: at the row's trailing margin, or after the last column when the row has no
    /// room to spare.
    double actionLeft() const;

    /// The fonts of the cells in figures and names, and in words, as the kit's text lines draw them; `row` is
    /// where a line is tried the first time.
    LineFont identifierLine(QQuickItem& row) { return identifier_.line(row); }
    LineFont textLine(QQuickItem& row) { return text_.line(row); }
    QColor primaryColor() const;
    QColor tertiaryColor() const;
    QColor dangerColor() const { return theme().palette.danger.solid; }
    /// The second line under a run's name.
    const QFont& captionFont() const { return theme().type.caption; }
    QColor captionColor() const { return theme().palette.textTertiary; }

protected:
    void themeTaken() override;

private:
    /// A cell font, with whether a line draws it as measured, tried once.
    struct CellFont {
        QFont font;
        QFontMetricsF metrics{QFont()};
        std::optional<bool> drawsAsMeasured;
        void take(const QFont& taken);
        LineFont line(QQuickItem& row);
    };
    CellFont identifier_;
    CellFont text_;
    qreal width_ = 0;
    qreal actionWidth_ = 0;
};

} // namespace pindrel
