#pragma once
// The mapping model's base described to the QML tooling, so that it can follow the model down to QObject.

#include "features/endpoints/choosing/EndpointChoosing.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

struct EndpointChoosingType {
    Q_GADGET
    QML_FOREIGN(pindrel::EndpointChoosing)
    QML_ANONYMOUS
};

} // namespace pindrel
