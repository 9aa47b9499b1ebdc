#pragma once
// What every row of the connections table shares: where its cells fall, its height and the fonts and
// colours of its texts, worked out once for the table when its columns or the theme change, so that a row
// reads them as plain values.

#include "design/theme/Theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace pindrel {

class ThemeProvider;

class ConnectionsRowLook : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The width of each column, as the header lays them out.
    Q_PROPERTY(QVariantList widths READ widthList WRITE setWidths NOTIFY changed)
    Q_PROPERTY(qreal rowHeight READ rowHeight WRITE setRowHeight NOTIFY changed)
public:
    explicit ConnectionsRowLook(QObject* parent = nullptr);

    QVariantList widthList() const { return {widths_.begin(), widths_.end()}; }
    void setWidths(const QVariantList& widths);
    qreal rowHeight() const { return rowHeight_; }
    void setRowHeight(qreal height);

    /// How many columns the look knows.
    int columns() const { return int(widths_.size()); }
    /// Where a column's cells start (after the row's margin, a gap between columns) and its width.
    double left(int column) const { return lefts_[std::size_t(column)]; }
    double width(int column) const { return widths_[std::size_t(column)]; }
    const QFont& textFont() const { return textFont_; }
    const QFont& identifierFont() const { return identifierFont_; }
    QColor primaryColor() const;
    QColor secondaryColor() const;
    const QFont& mismatchFont() const { return theme_.type.monoSmall; }
    QColor mismatchColor() const;
    /// The health cell: the detail after the pill (a time, or a remark), and the room between them.
    const QFont& detailFont() const;
    const QFont& remarkFont() const { return theme_.type.caption; }
    QColor detailColor() const { return theme_.palette.textTertiary; }
    double healthGap() const { return theme_.metrics.space4; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    void takeTheme();
    void relayout();

    QPointer<ThemeProvider> provider_;
    Theme theme_;
    QFont textFont_;
    QFont identifierFont_;
    /// Read when a row first shows a detail: the tabular face is registered only then.
    mutable std::optional<QFont> detailFont_;
    std::vector<double> widths_;
    std::vector<double> lefts_;
    qreal rowHeight_ = 0;
};

} // namespace pindrel
