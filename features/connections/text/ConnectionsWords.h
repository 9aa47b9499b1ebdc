/*
 * Hands the connections screen its fixed texts. QML reads them as properties of one shared object,
 * while C++ can call the same static functions without an instance. The properties are constant
 * and have no change signal, so a binding would not follow a text that changed while the program
 * runs; wording that depends on state is built in the connectiontext functions instead.
 */
#pragma once
// The texts of the connections screen: its header, loading, empty and failed states, the table's toolbar,
// columns and row actions, and the health cell while a check runs.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ConnectionsWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString newConnection READ newConnection CONSTANT)
    Q_PROPERTY(QString dismissHint READ dismissHint CONSTANT)
    Q_PROPERTY(QString reading READ reading CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyBody READ emptyBody CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString searchName READ searchName CONSTANT)
    Q_PROPERTY(QString unreachable READ unreachable CONSTANT)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(QString nameColumn READ nameColumn CONSTANT)
    Q_PROPERTY(QString roleColumn READ roleColumn CONSTANT)
    Q_PROPERTY(QString engineColumn READ engineColumn CONSTANT)
    Q_PROPERTY(QString addressColumn READ addressColumn CONSTANT)
    Q_PROPERTY(QString healthColumn READ healthColumn CONSTANT)
    Q_PROPERTY(QString editHelp READ editHelp CONSTANT)
    Q_PROPERTY(QString checkHelp READ checkHelp CONSTANT)
    Q_PROPERTY(QString deleteHelp READ deleteHelp CONSTANT)
    Q_PROPERTY(QString checking READ checking CONSTANT)
public:
    using QObject::QObject;

    static QString title() { return QStringLiteral("Connections"); }
    static QString subtitle() { return QStringLiteral("The database servers Pindrel can reach. Syncs are defined between them."); }
    static QString refresh() { return QStringLiteral("Refresh"); }
    static QString newConnection() { return QStringLiteral("New Connection"); }
    static QString dismissHint() { return QStringLiteral("Click to dismiss"); }
    static QString reading() { return QStringLiteral("Reading connections\u2026"); }
    static QString emptyTitle() { return QStringLiteral("No connections yet"); }
    // The line break inside the text is deliberate: it puts the second sentence on a line of its
    // own.
    static QString emptyBody()
    {
        return QStringLiteral("Add the database server you want to read from or write to.\nPindrel validates it before saving.");
    }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    static QString searchPrompt() { return QStringLiteral("Search connections\u2026"); }
    // The same words as the prompt without the ellipsis, kept apart so that the two can be changed
    // separately.
    static QString searchName() { return QStringLiteral("Search connections"); }
    // One word, unlike connectiontext::unreachable(), which is a whole sentence. healthLook()
    // spells the same title in a literal of its own, so a change of wording has to be made in both
    // places.
    static QString unreachable() { return QStringLiteral("Unreachable"); }
    static QString tableName() { return QStringLiteral("Connections"); }
    // The column titles are written in capitals here, so the text itself does not rely on a font
    // setting for its case.
    static QString nameColumn() { return QStringLiteral("NAME"); }
    static QString roleColumn() { return QStringLiteral("ROLE"); }
    static QString engineColumn() { return QStringLiteral("ENGINE"); }
    static QString addressColumn() { return QStringLiteral("ADDRESS"); }
    static QString healthColumn() { return QStringLiteral("HEALTH"); }
    static QString editHelp() { return QStringLiteral("Edit this connection"); }
    static QString checkHelp() { return QStringLiteral("Check this server now"); }
    static QString deleteHelp() { return QStringLiteral("Delete this connection"); }
    // healthLook() has no kind for a check that is still running, so the word for that state comes
    // from here.
    static QString checking() { return QStringLiteral("Checking\u2026"); }
};

} // namespace pindrel
