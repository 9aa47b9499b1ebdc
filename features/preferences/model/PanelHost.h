#pragma once
// What a panel's actions take from the page that holds the panel: the engine, this computer's setup, the
// window's monitor and owner check, the page's re-reads, and its one busy, error and note line, which
// every panel's action shares (one action runs at a time; its outcome shows at the top of the page).

#include "client/core/DaemonClient.h"
#include "features/preferences/model/PreferencesSetup.h"

#include <QString>

#include <functional>
#include <optional>

namespace pindrel {

class EngineStarts;
class OwnerCheck;

class PanelHost {
public:
    using Then = std::function<void()>;

    virtual ~PanelHost() = default;

    virtual DaemonClient client() const = 0;
    /// The active project's id.
    virtual const QString& project() const = 0;
    virtual const PreferencesSetup& setup() const = 0;
    /// The window's monitor as far as starts go; null without one.
    virtual EngineStarts* starts() const = 0;
    /// Null where there is no way to ask.
    virtual OwnerCheck* ownerCheck() const = 0;

    /// Re-reads every panel, then runs `then`.
    virtual void load(Then then) = 0;
    virtual void readMenuBar(Then then) = 0;
    virtual void readPlan(Then then) = 0;

    /// An action starts: the page is busy until `finish`, which also says the action ended.
    virtual void begin() = 0;
    virtual void finish() = 0;
    virtual bool showsError() const = 0;
    virtual void setError(std::optional<QString> text) = 0;
    virtual void setNote(std::optional<QString> text) = 0;
};

} // namespace pindrel
