#pragma once
// A real pindreld process for a test: its own socket, state folder and home in a temporary folder.

#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace pindrel::test {

class EngineProcess {
public:
    EngineProcess();
    ~EngineProcess();

    /// Starts the engine and waits until its socket answers; false when it did not.
    bool start();
    /// SIGTERM and wait for the exit; the exit code.
    int stop();
    std::string socketPath() const { return root_.path().toStdString() + "/run/pindreld.sock"; }
    std::string stateDir() const { return root_.path().toStdString() + "/state"; }
    std::string home() const { return root_.path().toStdString() + "/home"; }
    QProcessEnvironment environment() const;
    QProcess& process() { return process_; }
    /// How much faster than real time the simulations run (50 unless set before `start`).
    void setSimSpeed(double speed) { simSpeed_ = speed; }

private:
    QTemporaryDir root_;
    QProcess process_;
    double simSpeed_ = 50;
};

} // namespace pindrel::test
