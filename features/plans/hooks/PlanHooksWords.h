/*
 * Gives QML the sheet's labels and notes as constant properties of a singleton, with static
 * getters that C++ can call directly.
 */
#pragma once
// The fixed texts of the plan hooks sheet; those built around the plan are the model's.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class PlanHooksWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString before READ before CONSTANT)
    Q_PROPERTY(QString beforeNote READ beforeNote CONSTANT)
    Q_PROPERTY(QString after READ after CONSTANT)
    Q_PROPERTY(QString afterNote READ afterNote CONSTANT)
    Q_PROPERTY(QString separatorHint READ separatorHint CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
public:
    using QObject::QObject;

    static QString cancel() { return QStringLiteral("Cancel"); }
    // Here before and after are the headings of the two editors; the properties of the same names
    // in PlanHooksModel hold the scripts themselves.
    static QString before() { return QStringLiteral("Before reconciling"); }
    // This note and afterNote tell the user how the two failures differ: a failing first script
    // leaves the target's rows unwritten, while a failing second one comes after they were
    // written.
    static QString beforeNote() { return QStringLiteral("If any of this fails, the reconciliation stops and nothing is written."); }
    static QString after() { return QStringLiteral("After reconciling"); }
    static QString afterNote()
    {
        return QStringLiteral("This runs once every table is done. If it fails, the rows have already been written and the run says so.");
    }
    static QString separatorHint() { return QStringLiteral("Separate statements with a semicolon at the end of a line"); }
    static QString save() { return QStringLiteral("Save"); }
};

} // namespace pindrel
