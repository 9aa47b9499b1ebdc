#pragma once
// One cell of the row review grid: a value in the monospaced face (a differing value on a soft warn fill),
// or in the mark column the row's include box, whose symbol the cell writes. The row's rule runs
// along its bottom; an excluded row is drawn faint. The grid makes one per cell in view and hands it on as
// the view scrolls, so it carries no bindings: the view hands it one role, its index, and the cell reads what
// it shows from the rows in one go and writes its few children's properties itself, only where that changed.
// The fill is made only for a value that differs and the box only in the mark column. The row's rule is drawn
// by the one cell under the view's left edge, across the view: one node a row in place of one a cell, which
// the software renderer pays for in the regions it works out on every page.

#include "features/comparisons/review/ReviewGridItem.h"

#include "features/comparisons/review/ReviewRows.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pindrel {

class ReviewCell : public pindrel::ReviewGridItem { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The cell's index in the review rows (their "at" role); the rest is read from there.
    Q_PROPERTY(QModelIndex at READ at WRITE setAt NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(int row READ row NOTIFY contentChanged)
    Q_PROPERTY(QString display READ display NOTIFY contentChanged)
    /// "mark", "key", "source" or "target".
    Q_PROPERTY(QString cell READ cell NOTIFY contentChanged)
    Q_PROPERTY(bool differs READ differs NOTIFY contentChanged)
    Q_PROPERTY(bool included READ included NOTIFY includedChanged)
    /// The tool tip over the cell: what the row gets in the mark column, else the value as written.
    Q_PROPERTY(QString help READ help NOTIFY helpChanged)
public:
    explicit ReviewCell(QQuickItem* parent = nullptr);

    QModelIndex at() const { return at_; }
    /// Reads the cell's values from the rows; the cell is redrawn only when one changed.
    void setAt(const QModelIndex& at);
    int row() const { return at_.row(); }
    QString display() const { return shown_.display; }
    QString cell() const { return reviewcolumns::cellName(shown_.cell); }
    bool differs() const { return shown_.differs; }
    bool included() const { return shown_.included; }
    QString help() const;
    bool isMark() const { return shown_.cell == reviewcolumns::Cell::mark; }

public slots:
    /// Includes or excludes the row through the review.
    void toggle();

signals:
    // Apart from contentChanged, so that what listens for the include state is left alone when the view
    // hands the cell a row whose include state is the same.
    void includedChanged();
    void helpChanged();

public:
    /// The children as made so far (for tests).
    QQuickItem* fill() const { return fill_; }
    QQuickItem* box() const { return box_; }
    /// Whether the cell draws its row's rule.
    bool drawsRule() const { return drawsRule_; }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void dress() override;
    void settle() override;
    void fitHeight();
    void showValue();
    void showMark();
    /// Dresses the cell's one text, the value.
    void dressText(const std::function<void(QQuickItem&)>& dress);
    /// Writes the row's include state and what it gets into the box, and to a screen reader.
    void dressBox();
    void place();
    /// Works out whether the cell draws its row's rule, and redraws it when the rule changes.
    void followView();

    QModelIndex at_;
    ReviewRows::Shown shown_;
    QQuickItem* fill_ = nullptr;
    QPointer<QQuickItem> box_;
    /// The box's glyph, its content.
    QPointer<QQuickItem> symbol_;
    /// The box's attached Accessible object.
    QPointer<QObject> spoken_;
    /// The height of the value's line, as the text measured it.
    qreal labelHeight_ = 0;
    bool dressing_ = false;
    /// The text whose height the cell follows.
    QPointer<QQuickItem> watched_;
    bool drawsRule_ = false;
};

} // namespace pindrel
