#pragma once
// The state a whole table shares with its rows: the columns, where each falls, the font and colour of its
// cells, the model role it shows, the selection and the stripes. Worked out once per table (again when the
// columns, the width or the theme change), so that a row only copies values into its cells.

#include "design/kit/ColumnSpec.h"
#include "design/env/ThemeProvider.h"
#include "design/theme/Metrics.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

/// One column as its cells draw it.
struct ColumnLook {
    ColumnKind kind = ColumnKind::text;
    double x = 0;
    double width = 0;
    QFont font;
    QFontMetricsF metrics{QFont()};
    /// Whether the cells' Text lays text out to the widths `metrics` gives.
    bool drawsAsMeasured = false;
    QColor colour;
    Qt::Alignment alignment = Qt::AlignLeft;
    /// The model role shown, -1 when the model has none of that name.
    int role = -1;
    /// What a `control` column draws; null draws the value as text.
    QQmlComponent* control = nullptr;
};

class RecordTable : public QQuickItem, private QAccessible::ActivationObserver {
    Q_OBJECT
    QML_ELEMENT
    /// ColumnSpec values, usually from TableKit.column({ title, width, kind, role, emphasis }).
    Q_PROPERTY(QVariantList columns READ columns WRITE setColumns NOTIFY columnsChanged)
    /// A QAbstractItemModel with one role per column.
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(double leadingInset READ leadingInset WRITE setLeadingInset NOTIFY leadingInsetChanged)
    /// The selected row, -1 for none; the table only shows it, the caller sets it (e.g. from `activated`).
    Q_PROPERTY(int selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectedRowChanged)
    Q_PROPERTY(bool striped READ striped WRITE setStriped NOTIFY stripedChanged)
    /// Controls of `control` columns by role: { state: stateCell }. A control gets `value` and `row` when it
    /// declares them, and the row reads out its `accessibleText`.
    Q_PROPERTY(QVariantMap controls READ controls WRITE setControls NOTIFY controlsChanged)
    Q_PROPERTY(QList<qreal> columnWidths READ columnWidths NOTIFY layoutChanged)
    /// True while an assistive technology listens; rows compose their spoken names only then.
    Q_PROPERTY(bool accessibilityActive READ accessibilityActive NOTIFY accessibilityActiveChanged)
    /// True once a row has held a control that Tab stops at and the keyboard has come to the table (the focus
    /// in it, or Tab or Shift+Tab pressed in its window): only then does keyboard walking need a row built
    /// beyond the view.
    Q_PROPERTY(bool rowsTakeTab READ rowsTakeTab NOTIFY rowsTakeTabChanged)
public:
    explicit RecordTable(QQuickItem* parent = nullptr);
    ~RecordTable() override;

    QVariantList columns() const { return columnList_; }
    void setColumns(const QVariantList& columns);
    QVariant model() const { return model_; }
    void setModel(const QVariant& model);
    double leadingInset() const { return leadingInset_; }
    void setLeadingInset(double inset);
    int selectedRow() const { return selectedRow_; }
    void setSelectedRow(int row);
    bool striped() const { return striped_; }
    void setStriped(bool striped);
    QVariantMap controls() const { return controls_; }
    void setControls(const QVariantMap& controls);
    QList<qreal> columnWidths() const;
    bool accessibilityActive() const { return accessibilityActive_; }
    bool rowsTakeTab() const { return rowsTakeTab_; }
    /// A row made a control that holds a Tab stop.
    void noteTabStop();

    const std::vector<ColumnLook>& looks() const { return looks_; }
    const std::vector<ColumnSpec>& columnSpecs() const { return columns_; }
    double rowHeight() const { return metrics_.rowHeight; }
    /// The value of one cell; invalid outside the model.
    QVariant value(int row, int column) const;

signals:
    void columnsChanged();
    void modelChanged();
    void leadingInsetChanged();
    void selectedRowChanged();
    void stripedChanged();
    void controlsChanged();
    void accessibilityActiveChanged();
    void rowsTakeTabChanged();
    /// A click on a row.
    void activated(int row);
    /// The cells must be made anew (other columns, controls or cell item).
    void cellsChanged();
    /// Where the columns fall, or their fonts and colours, changed.
    void layoutChanged();
    /// The records of these rows changed (inclusive), in these roles (any role when empty).
    void recordsChanged(int first, int last, const QList<int>& roles);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    /// Works out the columns anew; `remakeCells` when rows must make their cells again.
    void relayout(bool remakeCells = false);
    void resolveRoles();
    void allRecordsChanged() { emit recordsChanged(0, INT_MAX, {}); }
    /// Waits for the keyboard to come to the table once its rows hold Tab stops.
    void awaitKeyboard(QQuickWindow* in);
    void stopAwaitingKeyboard();
    void keyboardCame();

    QVariantList columnList_;
    std::vector<ColumnSpec> columns_;
    QVariant model_;
    QPointer<QAbstractItemModel> itemModel_;
    double leadingInset_ = 0;
    int selectedRow_ = -1;
    bool striped_ = true;
    QVariantMap controls_;
    bool accessibilityActive_ = false;
    /// Whether the columns were laid out yet (at the table's first polish).
    bool laidOut_ = false;
    bool rowsTakeTab_ = false;
    bool tabStopNoted_ = false;
    /// The list the table's rows lie in, and the window whose Tab presses are watched till the keyboard comes.
    QPointer<QQuickItem> view_;
    QPointer<QQuickWindow> keyWindow_;
    QMetaObject::Connection viewFocus_;
    QPointer<ThemeProvider> theme_;
    Metrics metrics_;
    std::vector<ColumnLook> looks_;
    /// Column roles the model lacks that were already reported.
    QSet<QString> missingRoles_;
};

/// The table that `item` lies in (a row of its list, a part of its header); null outside one.
RecordTable* enclosingTable(const QQuickItem& item);

} // namespace pindrel
