#pragma once
// The window's engine handle as a QML type, so that screens and models declare it by its type.

#include "client/core/EngineHandle.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

struct EngineHandleType {
    Q_GADGET
    QML_FOREIGN(pindrel::EngineHandle)
    QML_NAMED_ELEMENT(EngineHandle)
    QML_UNCREATABLE("The composition root makes the window's engine handle.")
};

} // namespace pindrel
