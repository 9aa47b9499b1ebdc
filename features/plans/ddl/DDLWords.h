/*
 * Supplies the sheet's wording to QML as read-only properties of one shared object. The texts are
 * fixed, apart from the line description, which is put together for each call from the number,
 * text and flag it is given.
 */
#pragma once
// The texts of the DDL comparison sheet: its header, loading line, counts, table list and definitions.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// The getters are static, so C++ can read a text without an instance, while QML goes through the
// singleton's properties. Those are CONSTANT and have no change signal: a getter that began to
// return varying text would leave bindings showing the old one.
class DDLWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString sourceDDL READ sourceDDL CONSTANT)
    Q_PROPERTY(QString targetDDL READ targetDDL CONSTANT)
    Q_PROPERTY(QString schemaChanges READ schemaChanges CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString comparing READ comparing CONSTANT)
    Q_PROPERTY(QString readingLine READ readingLine CONSTANT)
    Q_PROPERTY(QString identical READ identical CONSTANT)
    Q_PROPERTY(QString different READ different CONSTANT)
    Q_PROPERTY(QString sourceOnly READ sourceOnly CONSTANT)
    Q_PROPERTY(QString targetOnly READ targetOnly CONSTANT)
    Q_PROPERTY(QString hideIdentical READ hideIdentical CONSTANT)
    Q_PROPERTY(QString tableColumn READ tableColumn CONSTANT)
    Q_PROPERTY(QString statusColumn READ statusColumn CONSTANT)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString searchTables READ searchTables CONSTANT)
    Q_PROPERTY(QString tables READ tables CONSTANT)
    Q_PROPERTY(QString sideSeparator READ sideSeparator CONSTANT)
public:
    using QObject::QObject;

    static QString title() { return QStringLiteral("Compare DDL"); }
    static QString sourceDDL() { return QStringLiteral("Source DDL"); }
    static QString targetDDL() { return QStringLiteral("Target DDL"); }
    static QString schemaChanges() { return QStringLiteral("Schema Changes"); }
    static QString done() { return QStringLiteral("Done"); }
    static QString comparing() { return QStringLiteral("Comparing"); }
    static QString readingLine()
    {
        return QStringLiteral("Reading CREATE statements from both servers. On a remote server this takes a few seconds.");
    }
    // These four words match the four table counts DDLModel publishes: identical, different,
    // source only and target only.
    static QString identical() { return QStringLiteral("Identical"); }
    static QString different() { return QStringLiteral("Different"); }
    static QString sourceOnly() { return QStringLiteral("Source only"); }
    static QString targetOnly() { return QStringLiteral("Target only"); }
    // Labels the setting that DDLModel starts switched on, so matching tables are left out of the
    // list at first.
    static QString hideIdentical() { return QStringLiteral("Hide identical"); }
    // The capitals are part of the text itself, as in the heading below.
    static QString tableColumn() { return QStringLiteral("TABLE"); }
    static QString statusColumn() { return QStringLiteral("STATUS"); }
    // The escape is the single ellipsis character, not three full stops. The next text has the
    // same words without it.
    static QString searchPrompt() { return QStringLiteral("Search tables\u2026"); }
    static QString searchTables() { return QStringLiteral("Search tables"); }
    static QString tables() { return QStringLiteral("Tables"); }
    /// Between a side's title and its engine.
    static QString sideSeparator() { return QStringLiteral("\u00b7"); }

    /// What a screen reader says for one line of a definition: "3 `email` varchar(190) NOT NULL, differs".
    Q_INVOKABLE static QString lineName(int number, const QString& text, bool differs)
    {
        return QString::number(number) + u' ' + text + (differs ? QStringLiteral(", differs") : QString());
    }
};

} // namespace pindrel
