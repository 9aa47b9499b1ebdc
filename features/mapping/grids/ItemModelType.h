#pragma once
// The item models' base described to the QML tooling, which otherwise cannot follow the grids' row models
// down to QObject (this Qt ships no description of it).

#include <QAbstractItemModel>
#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

struct ItemModelType {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

} // namespace pindrel
