/*
 * Supplies fixed English texts to QML through one singleton, each text a static getter exposed as
 * a property. Every property is CONSTANT, so a binding reads its text once and is never told to
 * read it again; a text that varied at run time would go stale. The getters touch no instance
 * state, so C++ can call them without an object.
 */
#pragma once
// The texts of the plans list: its header, loading and empty states, the table's columns and the row's
// action help.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// QML creates the single instance itself through the inherited constructor, which works because
// its parent argument has a default. A new text needs both a getter and a Q_PROPERTY line, since
// QML sees only the property.
class PlansWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString newMapping READ newMapping CONSTANT)
    Q_PROPERTY(QString reading READ reading CONSTANT)
    Q_PROPERTY(QString readingLine READ readingLine CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyBody READ emptyBody CONSTANT)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(QString nameColumn READ nameColumn CONSTANT)
    Q_PROPERTY(QString sourceColumn READ sourceColumn CONSTANT)
    Q_PROPERTY(QString targetColumn READ targetColumn CONSTANT)
    Q_PROPERTY(QString checkedColumn READ checkedColumn CONSTANT)
    Q_PROPERTY(QString openHelp READ openHelp CONSTANT)
    Q_PROPERTY(QString checkHelp READ checkHelp CONSTANT)
    Q_PROPERTY(QString checking READ checking CONSTANT)
    Q_PROPERTY(QString deleteHelp READ deleteHelp CONSTANT)
public:
    using QObject::QObject;

    static QString title() { return QStringLiteral("Plans"); }
    static QString subtitle()
    {
        return QStringLiteral("Reusable, versioned plans that drive snapshot, CDC, comparison, and reconciliation.");
    }
    static QString refresh() { return QStringLiteral("Refresh"); }
    static QString newMapping() { return QStringLiteral("New Mapping"); }
    static QString reading() { return QStringLiteral("Reading plans"); }
    // Differs from reading() only by the closing ellipsis, written as an escape so the source
    // stays plain ASCII.
    static QString readingLine() { return QStringLiteral("Reading plans\u2026"); }
    static QString emptyTitle() { return QStringLiteral("No plans yet"); }
    static QString emptyBody()
    {
        // The \n puts the two sentences on separate lines.
        return QStringLiteral("A plan pairs the tables and columns of two databases.\nEverything else in Pindrel runs from one.");
    }
    static QString tableName() { return QStringLiteral("Plans"); }
    // The column headings hold their capitals in the text itself, so the table needs no case
    // conversion.
    static QString nameColumn() { return QStringLiteral("NAME"); }
    static QString sourceColumn() { return QStringLiteral("SOURCE"); }
    static QString targetColumn() { return QStringLiteral("TARGET"); }
    static QString checkedColumn() { return QStringLiteral("SCHEMAS CHECKED"); }
    static QString openHelp() { return QStringLiteral("Open this plan"); }
    static QString checkHelp()
    {
        return QStringLiteral("Re-read both schemas and record what this plan no longer matches. Nothing is changed.");
    }
    static QString checking() { return QStringLiteral("Checking schemas"); }
    static QString deleteHelp() { return QStringLiteral("Delete this plan"); }
};

} // namespace pindrel
