#pragma once
// Which one engine banner the window shows, if any.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

namespace Banners {
Q_NAMESPACE
QML_NAMED_ELEMENT(Banner)
enum class Banner { none, engineDown, staleEngine, unattendedOffer, developmentKeyStore,
                    None = none, EngineDown = engineDown, StaleEngine = staleEngine,
                    UnattendedOffer = unattendedOffer, DevelopmentKeyStore = developmentKeyStore };
Q_ENUM_NS(Banner)
} // namespace Banners

using Banners::Banner;

/// First match wins: a down engine, then a stale engine, then the unattended offer, then the
/// development key store.
Banner pickBanner(bool unreachable, const std::optional<QString>& staleEngine,
                  const std::optional<QString>& unattendedGap, bool usingDevelopmentKeyStore);

} // namespace pindrel
