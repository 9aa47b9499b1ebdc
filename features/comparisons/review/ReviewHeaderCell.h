#pragma once
// One label of the row review grid's two header rows, in the caption face and its tone's colour. Like the
// grid's cells it carries no bindings: the header's view hands it its index, and the cell reads its label from
// the header and writes its one text where that changed.

#include "features/comparisons/review/ReviewGridItem.h"

#include "features/comparisons/review/ReviewHeader.h"

#include <QModelIndex>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ReviewHeaderCell : public pindrel::ReviewGridItem { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The label's index in the header (its "at" role); the rest is read from there.
    Q_PROPERTY(QModelIndex at READ at WRITE setAt NOTIFY contentChanged REQUIRED)
    Q_PROPERTY(int row READ row NOTIFY contentChanged)
    Q_PROPERTY(QString display READ display NOTIFY contentChanged)
    Q_PROPERTY(QString cell READ cell NOTIFY contentChanged)
    Q_PROPERTY(int span READ span NOTIFY contentChanged)
    /// "key", "name", "label" or "target" (ReviewHeader's ToneRole).
    Q_PROPERTY(QString tone READ tone NOTIFY contentChanged)
public:
    explicit ReviewHeaderCell(QQuickItem* parent = nullptr);

    QModelIndex at() const { return at_; }
    /// Reads the label from the header; it is redrawn only when it changed.
    void setAt(const QModelIndex& at);
    int row() const { return at_.row(); }
    QString display() const { return shown_.display; }
    QString cell() const { return shown_.cell; }
    int span() const { return shown_.span; }
    QString tone() const { return shown_.tone; }

private:
    void dress() override;
    void settle() override;

    QModelIndex at_;
    ReviewHeader::Label shown_;
};

} // namespace pindrel
