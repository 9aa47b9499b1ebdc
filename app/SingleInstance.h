#pragma once
// One window per session: the application owns the session-bus name of its bundle identifier. A second
// launch asks the first to raise its window and exits; `Quit()` on the name runs the normal close path.

#include <QObject>

namespace pindrel {

class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pindrel.desktop.Application")
public:
    static constexpr const char* busName = "org.pindrel.desktop";
    static constexpr const char* objectPath = "/org/pindrel/desktop";

    enum class Claim { owned, anotherRuns, noBus };

    explicit SingleInstance(QObject* parent = nullptr);
    /// Takes the name; when another process holds it, asks that one to raise its window.
    Claim claim();

public slots:
    /// Brings the window to the front.
    Q_SCRIPTABLE void Raise();
    /// Closes the window and ends the application as its own Quit would.
    Q_SCRIPTABLE void Quit();

signals:
    void raiseRequested();
    void quitRequested();
};

} // namespace pindrel
