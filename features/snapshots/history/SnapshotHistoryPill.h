#pragma once
// A history row's state pill, filled from the row's `pillCell` when the row takes a run, so that a row of a
// long list holds no bindings for it.

#include "design/kit/StatusCapsule.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class SnapshotHistoryPill : public pindrel::StatusCapsule { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The row's `pillCell` (a `SnapshotPillCell`).
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    /// Not part of what the row reads out: the pill says it itself.
    Q_PROPERTY(QString accessibleText READ accessibleText CONSTANT)
public:
    explicit SnapshotHistoryPill(QQuickItem* parent = nullptr);

    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    QString accessibleText() const { return {}; }

signals:
    void valueChanged();

private:
    QVariant value_;
};

} // namespace pindrel
