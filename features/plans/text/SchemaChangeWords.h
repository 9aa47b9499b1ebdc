/*
 * Gives QML the fixed wording through constant properties of one singleton, each read from a
 * static function that C++ can also call without an object. Nothing is stored and no call depends
 * on another. Only the screen reader text is put together from arguments, when QML calls for it.
 */
#pragma once
// The fixed texts of the schema change sheet, its direction picker, plan and results; the texts built from a
// report are in SchemaChangeText.h.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// QML creates the single instance itself, so the class has to stay default constructible. The
// properties are CONSTANT and have no change signal: a binding that has read a text is not told to
// read it again, so a text that could vary while the program runs does not belong here.
class SchemaChangeWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString downloadSQL READ downloadSQL CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString includeRemovals READ includeRemovals CONSTANT)
    Q_PROPERTY(QString includeRemovalsHelp READ includeRemovalsHelp CONSTANT)
    Q_PROPERTY(QString additive READ additive CONSTANT)
    Q_PROPERTY(QString rewrite READ rewrite CONSTANT)
    Q_PROPERTY(QString destructive READ destructive CONSTANT)
    Q_PROPERTY(QString working READ working CONSTANT)
    Q_PROPERTY(QString readingLine READ readingLine CONSTANT)
    Q_PROPERTY(QString nothingToChange READ nothingToChange CONSTANT)
    Q_PROPERTY(QString applyAndRemove READ applyAndRemove CONSTANT)
    Q_PROPERTY(QStringList directions READ directions CONSTANT)
    Q_PROPERTY(QString direction READ direction CONSTANT)
    Q_PROPERTY(QString impactColumn READ impactColumn CONSTANT)
    Q_PROPERTY(QString tableColumn READ tableColumn CONSTANT)
    Q_PROPERTY(QString statementColumn READ statementColumn CONSTANT)
    Q_PROPERTY(QString rowsColumn READ rowsColumn CONSTANT)
    Q_PROPERTY(QString statements READ statements CONSTANT)
    Q_PROPERTY(QString applying READ applying CONSTANT)
    Q_PROPERTY(QString resultColumn READ resultColumn CONSTANT)
    Q_PROPERTY(QString timeColumn READ timeColumn CONSTANT)
    Q_PROPERTY(QString results READ results CONSTANT)
public:
    using QObject::QObject;

    static QString title() { return QStringLiteral("Schema Changes"); }
    static QString downloadSQL() { return QStringLiteral("Download SQL"); }
    static QString cancel() { return QStringLiteral("Cancel"); }
    static QString done() { return QStringLiteral("Done"); }
    static QString includeRemovals() { return QStringLiteral("Include removals"); }
    static QString includeRemovalsHelp()
    {
        // The removals run against the destination: what only the origin has is never dropped by
        // them.
        return QStringLiteral("Statements that drop tables, columns and indexes the destination has and the origin does not.");
    }
    static QString additive() { return QStringLiteral("Additive"); }
    static QString rewrite() { return QStringLiteral("Rewrite"); }
    static QString destructive() { return QStringLiteral("Destructive"); }
    static QString working() { return QStringLiteral("Working"); }
    static QString readingLine() { return QStringLiteral("Reading both schemas and working out the difference\u2026"); }
    static QString nothingToChange() { return QStringLiteral("Nothing to change"); }
    static QString applyAndRemove() { return QStringLiteral("Apply and remove data"); }
    /// The direction picker's choices, in the order of the model's `direction`.
    static QStringList directions()
    {
        // The position is the meaning: index 0 is source to target, index 1 the reverse. Swapping
        // the entries without changing the model would label each choice with the opposite
        // direction.
        return {QStringLiteral("Source \u2192 Target"), QStringLiteral("Target \u2192 Source")};
    }
    static QString direction() { return QStringLiteral("Direction"); }
    static QString impactColumn() { return QStringLiteral("IMPACT"); }
    static QString tableColumn() { return QStringLiteral("TABLE"); }
    static QString statementColumn() { return QStringLiteral("STATEMENT"); }
    // The tilde marks the figures as estimates, to match what rowsText puts in the cells.
    static QString rowsColumn() { return QStringLiteral("ROWS~"); }
    static QString statements() { return QStringLiteral("Statements"); }
    static QString applying() { return QStringLiteral("Applying\u2026"); }
    static QString resultColumn() { return QStringLiteral("RESULT"); }
    static QString timeColumn() { return QStringLiteral("TIME"); }
    static QString results() { return QStringLiteral("Results"); }

    /// What a screen reader says for one result: the statement, then its error where it failed.
    Q_INVOKABLE static QString resultName(const QString& statement, bool hasError, const QString& error)
    {
        // The flag alone decides, and the error text is ignored when it is false. With it set,
        // "DROP TABLE a" and "no such table" are read as "DROP TABLE a, no such table"; an empty
        // error would leave the comma at the end.
        return hasError ? statement + QStringLiteral(", ") + error : statement;
    }
};

} // namespace pindrel
