#pragma once
// Texts of the window's frame: the search prompt, the sidebar tagline and the placeholder screen.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ShellWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString notBuiltYetBody READ notBuiltYetBody CONSTANT)
public:
    using QObject::QObject;

    static QString searchPrompt() { return QStringLiteral("Search connections, plans, or runs\u2026"); }
    static QString tagline() { return QStringLiteral("Moving data forward with confidence"); }
    static QString notBuiltYetBody()
    {
        return QStringLiteral("The engine path for this section does not exist, so there is\n"
                              "nothing truthful to show here yet.");
    }
    /// The placeholder's heading: the title unchanged, then " is not built yet".
    Q_INVOKABLE QString notBuiltYetTitle(const QString& title) const { return title + QStringLiteral(" is not built yet"); }
};

} // namespace pindrel
