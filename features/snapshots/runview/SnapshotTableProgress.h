#pragma once
// The progress cell of a table's row in the run grid: the bar while the table has a fraction, else its progress
// in words, then the table's error when it has one. The grid hands it the row's `value`, { hasBar, fraction,
// label, error }, and the progress column's width. The error takes the column's room past the progress, and
// where the column is narrow, a part of the progress's. Every row in view repeats it, so it places and fills
// its parts from C++ with no bindings, and makes the bar and the error only for a table that shows them.

#include "design/kit/KitAccessible.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class SnapshotTableBar;
struct Theme;
class ThemeProvider;

class SnapshotTableProgress : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double columnWidth READ columnWidth WRITE setColumnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(bool hasBar READ hasBar NOTIFY valueChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY valueChanged)
    Q_PROPERTY(QString label READ label NOTIFY valueChanged)
    Q_PROPERTY(QString error READ error NOTIFY valueChanged)
    /// The row reads out its text cells only; the bar, the label and the error speak for themselves.
    Q_PROPERTY(QString accessibleText READ accessibleText CONSTANT)
public:
    explicit SnapshotTableProgress(QQuickItem* parent = nullptr);

    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    double columnWidth() const { return columnWidth_; }
    void setColumnWidth(double width);
    bool hasBar() const { return hasBar_; }
    double fraction() const { return fraction_; }
    QString label() const { return label_; }
    QString error() const { return error_; }
    QString accessibleText() const { return {}; }

    /// The least width of the progress beside an error, and of the cell.
    static constexpr double progressWidth = 140;

signals:
    void valueChanged();
    void columnWidthChanged();

protected:
    void componentComplete() override;

private:
    void makeParts();
    void place();
    const Theme& theme() const;
    /// The most the error may take of the column, and what it takes.
    double errorRoom() const;
    double errorWidth() const;
    /// The progress's width: the column's, less what the error takes.
    double cellWidth() const;
    void styleError(QQuickItem& text) const;
    void styleLabel(QQuickItem& text) const;

    QVariant value_;
    double columnWidth_ = progressWidth;
    bool hasBar_ = false;
    double fraction_ = 0;
    QString label_;
    QString error_;

    QPointer<ThemeProvider> theme_;
    SnapshotTableBar* bar_ = nullptr;
    QQuickItem* labelText_ = nullptr;
    QQuickItem* errorText_ = nullptr;
    AccessibleNaming labelNaming_;
    AccessibleNaming errorNaming_;
};

} // namespace pindrel
