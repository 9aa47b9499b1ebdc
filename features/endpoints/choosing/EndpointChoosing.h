#pragma once
// What the endpoint picker needs of a screen model that chooses a source and a target end, each a saved
// connection and a database on it. The picker keeps no selection of its own: it reads these values every
// time it draws and turns every gesture into one call of an operation.

#include "records/connections/DaemonConnection.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace pindrel {

/// Adopted by models living on the GUI thread. An end or a database not chosen is the empty text, never a
/// placeholder word. Operations never throw and answer nothing: an adopter records its own failures in its
/// own state. They are entered on the GUI thread and return at once; a choice is visible in the chosen
/// values when the call returns, and engine work it starts (loading a database list) is the adopter's.
class EndpointChoosing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen model chooses its ends.")
public:
    using QObject::QObject;

    /// The project's saved connections, offered in this order.
    virtual const std::vector<DaemonConnection>& connections() const = 0;
    virtual QString chosenSourceID() const = 0;
    virtual QString chosenTargetID() const = 0;
    virtual QString chosenSourceDatabase() const = 0;
    virtual QString chosenTargetDatabase() const = 0;
    /// Database names visible on each end's connection, in display order.
    virtual QStringList sourceDatabases() const = 0;
    virtual QStringList targetDatabases() const = 0;
    /// The target may be a database that does not exist yet, named by the user.
    virtual bool mayCreateTargetDatabase() const = 0;
    /// Exactly the text last given to `nameNewTargetDatabase`, so the field keeps what is typed.
    virtual QString newTargetDatabase() const = 0;
    /// The two connections can no longer be changed.
    virtual bool endpointsLocked() const = 0;

    /// The entry of `connections()` with this id; the default searches the list.
    virtual std::optional<DaemonConnection> connection(const QString& id) const;

    /// The same id may arrive for both ends, and a connection already chosen may be chosen again: whether
    /// to accept, ignore or reload is the adopter's decision.
    virtual void chooseSource(const QString& id) = 0;
    virtual void chooseTarget(const QString& id) = 0;
    /// A name exactly as listed in `sourceDatabases()` or `targetDatabases()`.
    virtual void chooseSourceDatabase(const QString& name) = 0;
    virtual void chooseTargetDatabase(const QString& name) = 0;
    /// Called with the field's whole text, untrimmed, on every edit; only while `mayCreateTargetDatabase`.
    virtual void nameNewTargetDatabase(const QString& text) = 0;
    /// Exchanges source and target, each with its database.
    virtual void swapEnds() = 0;

    /// Neither a source nor a target connection is chosen. A length test: an id of spaces counts as chosen.
    bool nothingChosen() const;

signals:
    /// Any value above changed; the picker redraws from the values.
    void endpointsChanged();
};

} // namespace pindrel
