#pragma once
// Where the history's cells fall and how their texts look, worked out once for the whole table when its
// columns, its width or the theme change: every row reads these and works none of them out itself. Columns
// sit `space5` apart after a `space5` margin, as the header lays out its titles.

#include "design/theme/Palette.h"
#include "design/theme/Theme.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQuickItem;

namespace pindrel {

class ThemeProvider;

class HistoryLayout : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The table's columns, a list of ColumnSpec values.
    Q_PROPERTY(QVariantList columns READ columns WRITE setColumns NOTIFY changed)
    /// The width of the table.
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    /// Each column's left edge and width in a row.
    Q_PROPERTY(QVariantList lefts READ leftList NOTIFY changed)
    Q_PROPERTY(QVariantList widths READ widthList NOTIFY changed)
public:
    explicit HistoryLayout(QObject* parent = nullptr);

    QVariantList columns() const { return columns_; }
    void setColumns(const QVariantList& columns);
    qreal width() const { return width_; }
    void setWidth(qreal width);
    QVariantList leftList() const;
    QVariantList widthList() const;

    /// A column's left edge and width; 0 for a column the table does not have.
    double left(int column) const;
    double columnWidth(int column) const;
    double rowHeight() const;
    const Theme& theme() const { return theme_; }
    QFont nameFont() const { return nameFont_; }
    QFont textFont() const { return textFont_; }
    const QFontMetricsF& nameMetrics() const { return nameMetrics_; }
    const QFontMetricsF& textMetrics() const { return textMetrics_; }
    QColor textColor() const;
    /// The height of a row's second line, the same on every row: read from the layout `line` (one line in
    /// the caption font) already has, by the first row that asks after the theme changes.
    double secondLineHeight(QQuickItem& line);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    void relayout();
    void takeTheme();

    QVariantList columns_;
    qreal width_ = 0;
    std::vector<double> lefts_;
    std::vector<double> widths_;
    QPointer<ThemeProvider> provider_;
    Theme theme_;
    QFont nameFont_;
    QFont textFont_;
    QFontMetricsF nameMetrics_;
    QFontMetricsF textMetrics_;
    double secondLineHeight_ = -1;
};

} // namespace pindrel
