#pragma once
// The endpoint picker's rules, between its view and a model that adopts EndpointChoosing: the two slots,
// the pool of chips, the click rule and the swap. It keeps no selection: every value comes from the model.

#include "features/endpoints/picker/ConnectionChipList.h"
#include "features/endpoints/picker/EndpointSlot.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class EndpointChoosing;
Q_MOC_INCLUDE("features/endpoints/choosing/EndpointChoosing.h")

class EndpointPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The screen model that chooses the two ends.
    Q_PROPERTY(pindrel::EndpointChoosing* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(pindrel::EndpointSlot* source READ source CONSTANT)
    Q_PROPERTY(pindrel::EndpointSlot* target READ target CONSTANT)
    Q_PROPERTY(pindrel::ConnectionChipList* chips READ chips CONSTANT)
    Q_PROPERTY(bool hasConnections READ hasConnections NOTIFY changed)
    Q_PROPERTY(bool poolVisible READ poolVisible NOTIFY changed)
    Q_PROPERTY(bool swapEnabled READ swapEnabled NOTIFY changed)
public:
    explicit EndpointPickerState(QObject* parent = nullptr);

    EndpointChoosing* model() const;
    void setModel(EndpointChoosing* model);

    EndpointSlot* source() { return &source_; }
    EndpointSlot* target() { return &target_; }
    ConnectionChipList* chips() { return &chips_; }

    bool hasConnections() const;
    /// The pool is hidden while the ends are locked.
    bool poolVisible() const;
    /// Something is chosen and the ends are not locked.
    bool swapEnabled() const;

    /// A click on a chip of the pool: the source while none is chosen, otherwise the target, also when
    /// the clicked chip is the source. Read at the click, so quick clicks fill the source, then the target.
    Q_INVOKABLE void click(const QString& connectionID);
    Q_INVOKABLE void swap();

signals:
    void modelChanged();
    void changed();

private:
    void refresh();

    QPointer<EndpointChoosing> model_;
    QMetaObject::Connection watch_;
    EndpointSlot source_{EndpointRole::source};
    EndpointSlot target_{EndpointRole::target};
    ConnectionChipList chips_;
};

} // namespace pindrel
