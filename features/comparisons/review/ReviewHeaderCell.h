#pragma once
// One label of the row review grid's two header rows, in the caption face and its tone's colour. Like the
// grid's cells it carries no bindings: the header's view sets its roles and the cell writes its one text.

#include "features/comparisons/review/ReviewGridItem.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ReviewHeaderCell : public pindrel::ReviewGridItem { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString display READ display WRITE setDisplay NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(QString cell READ cell WRITE setCell NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(int span READ span WRITE setSpan NOTIFY contentChanged REQUIRED)
    /// "key", "name", "label" or "target" (ReviewHeader's ToneRole).
    Q_PROPERTY(QString tone READ tone WRITE setTone NOTIFY contentChanged REQUIRED)
public:
    explicit ReviewHeaderCell(QQuickItem* parent = nullptr);

    int row() const { return row_; }
    void setRow(int row);
    QString display() const { return display_; }
    void setDisplay(const QString& display);
    QString cell() const { return cell_; }
    void setCell(const QString& cell);
    int span() const { return span_; }
    void setSpan(int span);
    QString tone() const { return tone_; }
    void setTone(const QString& tone);

private:
    void refresh() override;

    int row_ = 0;
    QString display_;
    QString cell_;
    int span_ = 1;
    QString tone_;
};

} // namespace pindrel
