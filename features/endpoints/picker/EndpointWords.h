/*
 * Serves the picker's constant texts to QML as read-only properties of a singleton, so a view
 * reads them by name without creating an object. The properties are CONSTANT and have no notify
 * signal, so a binding would not follow a text that changed at run time. The getters are static
 * and build from literals, so C++ can call them without an instance.
 */
#pragma once
// The fixed texts of the endpoint picker, for its views.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// The QML engine creates the single instance itself, so the class has to stay default
// constructible.
class EndpointWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString poolTitle READ poolTitle CONSTANT)
    Q_PROPERTY(QString poolSubtitle READ poolSubtitle CONSTANT)
    Q_PROPERTY(QString noConnections READ noConnections CONSTANT)
    Q_PROPERTY(QString emptySlot READ emptySlot CONSTANT)
    Q_PROPERTY(QString databaseLabel READ databaseLabel CONSTANT)
    Q_PROPERTY(QString newDatabasePrompt READ newDatabasePrompt CONSTANT)
    Q_PROPERTY(QString swapHelp READ swapHelp CONSTANT)
    Q_PROPERTY(QString chipHelp READ chipHelp CONSTANT)
public:
    using QObject::QObject;

    static QString poolTitle() { return QStringLiteral("Connections"); }
    static QString poolSubtitle() { return QStringLiteral("Drag one onto a slot, or click to assign it."); }
    static QString noConnections() { return QStringLiteral("There are no connections in this project yet. Add one first."); }
    static QString emptySlot() { return QStringLiteral("Drag a connection here, or pick one below"); }
    static QString databaseLabel() { return QStringLiteral("Database"); }
    static QString newDatabasePrompt() { return QStringLiteral("or type a new one to create it"); }
    static QString swapHelp() { return QStringLiteral("Swap the source and target, with their databases"); }
    /// What a pool chip does when pressed, for screen readers.
    static QString chipHelp() { return QStringLiteral("Assigns it to the source, or once a source is chosen, to the target"); }
};

} // namespace pindrel
