#pragma once
// What a screen may ask of the window that shows it: another section, or a run opened on its own screen.
// The window's root model answers; screens take it as a typed property and never look for it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ScreenHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's root model is the screens' host.")
public:
    using QObject::QObject;

    /// Shows the sidebar section with this key.
    Q_INVOKABLE virtual void go(const QString& key) { Q_UNUSED(key) }
    /// Shows the snapshots screen on this run.
    Q_INVOKABLE virtual void openSnapshot(const QString& runID) { Q_UNUSED(runID) }
    /// Shows the reconciliations screen on this run.
    Q_INVOKABLE virtual void openRepair(const QString& runID) { Q_UNUSED(runID) }
    /// Shows a run by its kind ("snapshot", "compare", "repair", "cdc"); change capture opens the plan.
    Q_INVOKABLE virtual void openRun(const QString& kind, const QString& runID, const QString& planID)
    {
        Q_UNUSED(kind) Q_UNUSED(runID) Q_UNUSED(planID)
    }
};

} // namespace pindrel
