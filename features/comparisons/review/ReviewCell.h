#pragma once
// One cell of the row review grid: a value in the monospaced face (a differing value on a soft warn fill),
// or in the mark column the row's include box, whose symbol the cell writes. The row's rule runs
// along its bottom; an excluded row is drawn faint. The grid makes one per cell in view and hands it on as
// the view scrolls, so it carries no bindings: the view sets its roles and the cell writes its few
// children's properties itself. The fill is made only for a value that differs and the box only in the
// mark column. The row's rule is drawn by the one cell under the view's left edge, across the view: one
// node a row in place of one a cell, which the software renderer pays for in the regions it works out on
// every page.

#include "features/comparisons/review/ReviewGridItem.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pindrel {

class ReviewCell : public pindrel::ReviewGridItem { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString display READ display WRITE setDisplay NOTIFY contentChanged REQUIRED)
    /// "mark", "key", "source" or "target".
    Q_PROPERTY(QString cell READ cell WRITE setCell NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(bool differs READ differs WRITE setDiffers NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(bool included READ included WRITE setIncluded NOTIFY includedChanged REQUIRED)
    /// The tool tip over the cell: what the row gets in the mark column, else the value as written.
    Q_PROPERTY(QString help READ help NOTIFY helpChanged)
public:
    explicit ReviewCell(QQuickItem* parent = nullptr);

    int row() const { return row_; }
    void setRow(int row);
    QString display() const { return display_; }
    void setDisplay(const QString& display);
    QString cell() const { return cell_; }
    void setCell(const QString& cell);
    bool differs() const { return differs_; }
    void setDiffers(bool differs);
    bool included() const { return included_; }
    void setIncluded(bool included);
    QString help() const;
    bool isMark() const { return cell_ == QLatin1String("mark"); }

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
    void refresh() override;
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

    int row_ = -1;
    QString display_;
    QString cell_;
    bool differs_ = false;
    bool included_ = true;
    QQuickItem* fill_ = nullptr;
    QPointer<QQuickItem> box_;
    /// The height of the value's line, as the text measured it.
    qreal labelHeight_ = 0;
    bool dressing_ = false;
    /// The text whose height the cell follows.
    QPointer<QQuickItem> watched_;
    bool drawsRule_ = false;
};

} // namespace pindrel
