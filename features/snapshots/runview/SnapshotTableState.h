#pragma once
// The state cell of a table's row in the run grid: the state's pill. The grid hands it the row's `value`,
// { title, role }. Every row in view repeats it, so it is the kit's pill itself, filled from C++ with no
// bindings. The row reads out its text cells only; the pill speaks for itself.

#include "design/kit/StatusCapsule.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class SnapshotTableState : public pindrel::StatusCapsule { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString accessibleText READ accessibleText CONSTANT)
public:
    using StatusCapsule::StatusCapsule;

    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    QString accessibleText() const { return {}; }

signals:
    void valueChanged();

private:
    QVariant value_;
};

} // namespace pindrel
