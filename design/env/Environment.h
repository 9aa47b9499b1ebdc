#pragma once
// Values handed down a subtree of views. `Environment.pindrelFlattened: true` on a container tells every
// surface below it that it already sits inside glass or a filled background; reading the property on any
// item gives the nearest value set on it or an ancestor, false when none is. `Environment.problemReporter`
// works the same way and may also be set on a window, which covers every item in it (popups included).

#include "design/env/ProblemReporter.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class EnvironmentAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool pindrelFlattened READ flattened WRITE setFlattened RESET resetFlattened NOTIFY flattenedChanged)
    Q_PROPERTY(pindrel::ProblemReporter* problemReporter READ problemReporter WRITE setProblemReporter RESET
                   resetProblemReporter NOTIFY problemReporterChanged)
public:
    explicit EnvironmentAttached(QObject* owner);

    bool flattened() const { return effective_; }
    void setFlattened(bool value);
    void resetFlattened();

    ProblemReporter* problemReporter() const { return reporter_; }
    void setProblemReporter(ProblemReporter* reporter);
    void resetProblemReporter();

signals:
    void flattenedChanged();
    void problemReporterChanged();

private:
    void refresh();
    /// Refreshes every item below this owner: its own subtree, or a window's whole content.
    void refreshBelow();
    static void refreshSubtree(QQuickItem* item);
    bool inherited() const;
    ProblemReporter* inheritedReporter() const;

    QPointer<QQuickItem> item_;
    QPointer<QQuickWindow> window_;
    std::optional<bool> own_;
    bool effective_ = false;
    bool ownsReporter_ = false;
    QPointer<ProblemReporter> ownReporter_;
    QPointer<ProblemReporter> reporter_;
};

class Environment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Environment only offers attached values.")
    QML_ATTACHED(pindrel::EnvironmentAttached)
public:
    static EnvironmentAttached* qmlAttachedProperties(QObject* object) { return new EnvironmentAttached(object); }
};

} // namespace pindrel
