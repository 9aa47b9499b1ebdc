#pragma once
// The save sheet's one rule, for its view: whether Save may be pressed.

#include "features/mapping/text/PageText.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class SavePlanRule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static bool canSave(const QString& name, bool busy) { return mappingtext::canSavePlan(name, busy); }
};

} // namespace pindrel
