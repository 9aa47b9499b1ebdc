#pragma once
// What every row of the connections table shares: where its cells fall, its height and the fonts and
// colours of its texts, worked out once for the table when its columns or the theme change, so that a row
// reads them as plain values.

#include "design/kit/RowLook.h"

#include <QColor>
#include <QFont>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class ConnectionsRowLook : public pindrel::RowLook { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The width of each column, as the header lays them out.
    Q_PROPERTY(QVariantList widths READ widthList WRITE setWidths NOTIFY changed)
    Q_PROPERTY(qreal rowHeight READ rowHeight WRITE setRowHeight NOTIFY changed)
public:
    explicit ConnectionsRowLook(QObject* parent = nullptr);

    const QFont& textFont() const { return textFont_; }
    const QFont& identifierFont() const { return identifierFont_; }
    QColor primaryColor() const;
    QColor secondaryColor() const;
    const QFont& mismatchFont() const { return theme().type.monoSmall; }
    QColor mismatchColor() const;
    /// The health cell: the detail after the pill (a time, or a remark), and the room between them.
    const QFont& detailFont() const;
    const QFont& remarkFont() const { return theme().type.caption; }
    QColor detailColor() const { return theme().palette.textTertiary; }
    double healthGap() const { return theme().metrics.space4; }

protected:
    void themeTaken() override;

private:
    QFont textFont_;
    QFont identifierFont_;
    /// Read when a row first shows a detail: the tabular face is registered only then.
    mutable std::optional<QFont> detailFont_;
};

} // namespace pindrel
