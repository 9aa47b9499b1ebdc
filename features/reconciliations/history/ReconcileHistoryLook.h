#pragma once
// What every row of the reconciliation history shares: where its cells and its action fall, its size, and
// the fonts and colours of its texts, worked out once for the table when its columns, its width or the theme
// change, so that a row reads them as plain values.

#include "design/kit/FittedText.h"
#include "design/theme/Theme.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQuickItem;

namespace pindrel {

class ThemeProvider;

class ReconcileHistoryLook : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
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

    QVariantList widthList() const { return {widths_.begin(), widths_.end()}; }
    void setWidths(const QVariantList& widths);
    qreal width() const { return width_; }
    void setWidth(qreal width);
    qreal actionWidth() const { return actionWidth_; }
    void setActionWidth(qreal width);
    qreal rowHeight() const { return rowHeight_; }
    void setRowHeight(qreal height);

    /// How many columns the look knows.
    int columns() const { return int(widths_.size()); }
    /// Where a column's cells start (after the row's margin, a gap between columns) and its width.
    double left(int column) const { return lefts_[std::size_t(column)]; }
    double columnWidth(int column) const { return widths_[std::size_t(column)]; }
    /// Where the action starts: at the row's trailing margin, or after the last column when the row has no
    /// room to spare.
    double actionLeft() const;

    /// The fonts of the cells in figures and names, and in words, as the kit's text lines draw them; `row` is
    /// where a line is tried the first time.
    LineFont identifierLine(QQuickItem& row) { return identifier_.line(row); }
    LineFont textLine(QQuickItem& row) { return text_.line(row); }
    QColor primaryColor() const;
    QColor tertiaryColor() const;
    QColor dangerColor() const { return theme_.palette.danger.solid; }
    /// The second line under a run's name.
    const QFont& captionFont() const { return theme_.type.caption; }
    QColor captionColor() const { return theme_.palette.textTertiary; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    /// A cell font, with whether a line draws it as measured, tried once.
    struct CellFont {
        QFont font;
        QFontMetricsF metrics{QFont()};
        std::optional<bool> drawsAsMeasured;
        void take(const QFont& taken);
        LineFont line(QQuickItem& row);
    };
    void takeTheme();
    void relayout();

    QPointer<ThemeProvider> provider_;
    Theme theme_;
    CellFont identifier_;
    CellFont text_;
    std::vector<double> widths_;
    std::vector<double> lefts_;
    qreal width_ = 0;
    qreal actionWidth_ = 0;
    qreal rowHeight_ = 0;
};

} // namespace pindrel
