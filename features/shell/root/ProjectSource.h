#pragma once
// What the root reads of the engine's projects: the active project's id, whether a load runs, and a way
// to load again. The project store provides it.

#include <QObject>
#include <QString>

#include <optional>

namespace pindrel {

class ProjectSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::optional<QString> activeID() const = 0;
    virtual bool loading() const = 0;
    /// Reads the projects again, off the GUI thread; `changed` follows when something changed.
    virtual void load() = 0;

signals:
    void changed();
};

} // namespace pindrel
