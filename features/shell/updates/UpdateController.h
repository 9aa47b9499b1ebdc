#pragma once
// The software-update framework as the application sees it: a check action, whether it can check now,
// and the two hooks it calls around an install. The shipped controller has no update source: the
// application is updated with the system's packages.

#include <functional>

namespace pindrel {

/// What the framework asks of the application around an install.
class UpdateHooks {
public:
    virtual ~UpdateHooks() = default;
    /// Just before an update installs.
    virtual void updateWillInstall() = 0;
    /// The update is installed and `relaunch` finishes it by opening the application again. True: the
    /// framework waits until `relaunch` is called.
    virtual bool postponeRelaunch(std::function<void()> relaunch) = 0;
};

class UpdateController {
public:
    virtual ~UpdateController() = default;
    /// Starts the controller's own schedule; the hooks are called on the GUI thread.
    virtual void start(UpdateHooks* hooks) = 0;
    virtual bool canCheckForUpdates() const = 0;
    virtual void checkForUpdates() = 0;
};

/// The shipped controller: nothing to check, so the menu item is disabled.
class NoUpdateSource : public UpdateController {
public:
    void start(UpdateHooks*) override {}
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override {}
};

} // namespace pindrel
