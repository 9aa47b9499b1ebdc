/*
 * Forwards the store's two change signals as the source's single one and keeps no state of its
 * own.
 */
#include "app/StoreProjectSource.h"

namespace pindrel {

StoreProjectSource::StoreProjectSource(ProjectStore& store, QObject* parent) : ProjectSource(parent), store_(store)
{
    connect(&store_, &ProjectStore::activeIDChanged, this, &ProjectSource::changed);
    connect(&store_, &ProjectStore::loadingChanged, this, &ProjectSource::changed);
}

} // namespace pindrel
