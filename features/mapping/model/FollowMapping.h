#pragma once
// How a view model of the editor takes the mapping model QML hands it: the old model's connections are
// dropped and the signals it redraws on are connected to the new one.

#include "features/mapping/model/MappingModel.h"

#include <QPointer>

#include <initializer_list>

namespace pindrel {

/// Answers false, and changes nothing, when `next` is the model already followed.
template <typename Receiver, typename Slot>
bool followMapping(Receiver* receiver, QPointer<MappingModel>& current, MappingModel* next,
                   std::initializer_list<void (MappingModel::*)()> changes, Slot slot)
{
    if (next == current)
        return false;
    if (current)
        current->disconnect(receiver);
    current = next;
    if (next)
        for (auto change : changes)
            QObject::connect(next, change, receiver, slot);
    return true;
}

} // namespace pindrel
