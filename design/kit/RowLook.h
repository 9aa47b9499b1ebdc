#pragma once
// What every row of one table shares, worked out once for the table: where its columns fall, its height,
// and the theme its texts take their fonts and colours from. A table's look adds its own fonts and colours
// and says how it comes by its widths; its rows read all of it as plain values.

#include "design/theme/Theme.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class ThemeProvider;

class RowLook : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    QVariantList widthList() const { return {widths_.begin(), widths_.end()}; }
    QVariantList leftList() const { return {lefts_.begin(), lefts_.end()}; }
    /// The width of each column, as the header lays them out.
    void setWidths(const QVariantList& widths);
    qreal rowHeight() const { return rowHeight_; }
    void setRowHeight(qreal height);

    /// How many columns the look knows.
    int columns() const { return int(widths_.size()); }
    /// Where a column's cells start (after the row's margin, a gap between columns) and its width; 0 for a
    /// column the table does not have.
    double left(int column) const { return column >= 0 && column < columns() ? lefts_[std::size_t(column)] : 0; }
    double columnWidth(int column) const { return column >= 0 && column < columns() ? widths_[std::size_t(column)] : 0; }
    const Theme& theme() const { return theme_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    /// Columns resized, the table's width or the theme changed: the rows lay out again.
    void changed();

protected:
    explicit RowLook(QObject* parent);
    /// Takes what the look derives from the theme; called once the theme is in `theme()`. A look calls it
    /// from its constructor too, for the preview theme it starts with.
    virtual void themeTaken() {}
    /// Places the columns by their widths and tells the rows.
    virtual void relayout();
    void placeColumns(std::vector<double> widths);
    /// For a look whose rows are as tall as its theme says: set without a `changed` of its own, as the
    /// relayout that follows a theme tells the rows.
    void takeRowHeight(qreal height) { rowHeight_ = height; }

private:
    QPointer<ThemeProvider> provider_;
    Theme theme_;
    std::vector<double> widths_;
    std::vector<double> lefts_;
    qreal rowHeight_ = 0;
};

} // namespace pindrel
