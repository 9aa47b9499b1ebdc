#pragma once
// Where the save panel proposes a script: the user's documents folder, else the home folder.

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ScriptFiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QUrl proposedLocation(const QString& fileName);
};

} // namespace pindrel
