#pragma once
// A real pindreld process for a test: its own socket, state folder and home in a temporary folder.

#include "client/core/DaemonClient.h"

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <string>

namespace pindrel::test {

class EngineProcess {
public:
    EngineProcess();
    ~EngineProcess();

    /// Starts the engine and waits until its socket answers; false when it did not.
    bool start();
    /// Starts the engine on its default socket below `home()`, where the tray program and the app look for
    /// it, with a private runtime folder; waits until it answers.
    bool startAtHome();
    /// SIGTERM and wait for the exit; the exit code.
    int stop();
    std::string socketPath() const { return socket_; }
    DaemonClient client() const { return DaemonClient(socket_, std::chrono::seconds(5)); }
    std::string stateDir() const { return root_.path().toStdString() + "/state"; }
    std::string home() const { return root_.path().toStdString() + "/home"; }
    QProcessEnvironment environment() const;
    QProcess& process() { return process_; }
    /// How much faster than real time the simulations run (50 unless set before `start`).
    void setSimSpeed(double speed) { simSpeed_ = speed; }

private:
    /// Waits until the started engine answers on its socket.
    bool answers();

    QTemporaryDir root_;
    QProcess process_;
    std::string socket_ = root_.path().toStdString() + "/run/pindreld.sock";
    bool atHome_ = false;
    double simSpeed_ = 50;
};

} // namespace pindrel::test
