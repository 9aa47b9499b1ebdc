#pragma once
// Where the history's cells fall and how their texts look, worked out once for the whole table when its
// columns, its width or the theme change: every row reads these and works none of them out itself. Columns
// sit `space5` apart after a `space5` margin, as the header lays out its titles.

#include "design/kit/RowLook.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace pindrel {

class HistoryLayout : public pindrel::RowLook { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The table's columns, a list of ColumnSpec values.
    Q_PROPERTY(QVariantList columns READ columnList WRITE setColumns NOTIFY changed)
    /// The width of the table.
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    /// Each column's left edge and width in a row.
    Q_PROPERTY(QVariantList lefts READ leftList NOTIFY changed)
    Q_PROPERTY(QVariantList widths READ widthList NOTIFY changed)
public:
    explicit HistoryLayout(QObject* parent = nullptr);

    QVariantList columnList() const { return columns_; }
    void setColumns(const QVariantList& columns);
    qreal width() const { return width_; }
    void setWidth(qreal width);

    QFont nameFont() const { return nameFont_; }
    QFont textFont() const { return textFont_; }
    const QFontMetricsF& nameMetrics() const { return nameMetrics_; }
    const QFontMetricsF& textMetrics() const { return textMetrics_; }
    QColor textColor() const;
    /// The height of a row's second line, the same on every row: read from the layout `line` (one line in
    /// the caption font) already has, by the first row that asks after the theme changes.
    double secondLineHeight(QQuickItem& line);

protected:
    void themeTaken() override;
    void relayout() override;

private:
    QVariantList columns_;
    qreal width_ = 0;
    QFont nameFont_;
    QFont textFont_;
    QFontMetricsF nameMetrics_;
    QFontMetricsF textMetrics_;
    double secondLineHeight_ = -1;
};

} // namespace pindrel
