#pragma once
// What a history row's control cells draw, one value per cell, so that a table row hands each control all it
// shows in the one value it writes.

#include <QMetaType>
#include <QObject>
#include <QString>

namespace pindrel {

/// The time a run took, what that time counts, and whether the run was interrupted on the way.
struct SnapshotTookCell {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    Q_PROPERTY(bool interrupted MEMBER interrupted CONSTANT)
public:
    QString text;
    QString help;
    bool interrupted = false;
    bool operator==(const SnapshotTookCell&) const = default;
};

/// The state pill: its title and its status role.
struct SnapshotPillCell {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int role MEMBER role CONSTANT)
public:
    QString title;
    int role = 0;
    bool operator==(const SnapshotPillCell&) const = default;
};

/// The run a row's actions act on and the ones its state offers (rename is always offered).
struct SnapshotActionsCell {
    Q_GADGET
    Q_PROPERTY(QString runID MEMBER runID CONSTANT)
    Q_PROPERTY(bool resume MEMBER resume CONSTANT)
    Q_PROPERTY(bool stop MEMBER stop CONSTANT)
    Q_PROPERTY(bool remove MEMBER remove CONSTANT)
public:
    QString runID;
    bool resume = false;
    bool stop = false;
    bool remove = false;
    bool operator==(const SnapshotActionsCell&) const = default;
};

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::SnapshotTookCell)
Q_DECLARE_METATYPE(pindrel::SnapshotPillCell)
Q_DECLARE_METATYPE(pindrel::SnapshotActionsCell)
