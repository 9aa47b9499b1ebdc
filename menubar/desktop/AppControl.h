#pragma once
// The menu bar item's hold on the application: is it running (its session-bus name has an owner), ask it
// to quit (its `Quit()` on the bus runs its normal close path), and open it (its executable, started
// detached). Every call blocks: run it off the GUI thread.

#include <optional>
#include <string>

namespace pindrel::menubar {

class AppControl {
public:
    virtual ~AppControl() = default;
    virtual bool isRunning() const = 0;
    /// Asks every running copy to quit; it may first ask the user about unsaved work.
    virtual void quit() = 0;
    /// None once the program was started, else why it was not.
    virtual std::optional<std::string> open(const std::string& executable) = 0;
};

/// The application's bundle around the menu bar item's own: its bundle with "PindrelMenuBar.app",
/// "LoginItems", "Library" and "Contents" taken off, when that is an ".app" folder.
std::optional<std::string> applicationBundle(const std::string& menuBarBundle);
/// The executable that opens the application bundle.
std::string applicationExecutable(const std::string& applicationBundle);

/// The session bus and detached processes.
class SessionAppControl : public AppControl {
public:
    bool isRunning() const override;
    void quit() override;
    std::optional<std::string> open(const std::string& executable) override;
};

} // namespace pindrel::menubar
