#pragma once
// Values handed down a subtree of views. `Environment.pindrelFlattened: true` on a container tells every
// surface below it that it already sits inside glass or a filled background; reading the property on any
// item gives the nearest value set on it or an ancestor, false when none is.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class EnvironmentAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool pindrelFlattened READ flattened WRITE setFlattened RESET resetFlattened NOTIFY flattenedChanged)
public:
    explicit EnvironmentAttached(QObject* owner);

    bool flattened() const { return effective_; }
    void setFlattened(bool value);
    void resetFlattened();

signals:
    void flattenedChanged();

private:
    void refresh();
    void refreshSubtree(QQuickItem* item);
    bool inherited() const;

    QPointer<QQuickItem> item_;
    std::optional<bool> own_;
    bool effective_ = false;
};

class Environment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Environment only offers attached values.")
    QML_ATTACHED(EnvironmentAttached)
public:
    static EnvironmentAttached* qmlAttachedProperties(QObject* object) { return new EnvironmentAttached(object); }
};

} // namespace pindrel
