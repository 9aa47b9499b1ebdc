#pragma once
// The texts of the dialog that saves a SQL script, and its refusal of an empty choice.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ScriptWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString saveTitle READ saveTitle CONSTANT)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
public:
    using QObject::QObject;

    static QString saveTitle() { return QStringLiteral("Save SQL Script"); }
    static QStringList nameFilters() { return {QStringLiteral("SQL script (*.sql)"), QStringLiteral("All files (*)")}; }
    static QString noFileChosen() { return QStringLiteral("No file was chosen."); }
};

} // namespace pindrel
