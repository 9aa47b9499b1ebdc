#pragma once
// The owner check on Linux: a dialog of ours (PresenceDialog.qml) asks for the user's own password and
// PAM checks it, off the GUI thread. Each request is its own: nothing carries over from an earlier one.
// Requests that arrive while one is shown wait their turn.

#include "features/runs/presence/OwnerCheck.h"
#include "platform/presence/PasswordCheck.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <memory>
#include <stop_token>

namespace pindrel {

class PresenceCheck : public QObject, public OwnerCheck {
    Q_OBJECT
    QML_ELEMENT
    /// The dialog is up.
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
    /// PAM is checking a submitted password.
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    /// Why the last password was not taken; empty when there was none.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    static constexpr int kAttempts = 3;

    explicit PresenceCheck(QObject* parent = nullptr);
    PresenceCheck(std::shared_ptr<const PasswordVerifier> verifier, QString userName, QObject* parent = nullptr);
    ~PresenceCheck() override;

    void confirm(const QString& reason, std::function<void(PresenceOutcome)> done) override;

    bool pending() const { return pending_; }
    bool checking() const { return checking_; }
    QString prompt() const;
    QString userName() const { return userName_; }
    QString problem() const { return problem_; }

    /// The dialog's OK. The caller clears its field right after.
    Q_INVOKABLE void submit(const QString& password);
    /// The dialog's Cancel (or Escape).
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    struct Request {
        QString reason;
        std::function<void(PresenceOutcome)> done;
    };
    void startNext();
    void finish(PresenceOutcome outcome);

    std::shared_ptr<const PasswordVerifier> verifier_;
    QString userName_;
    std::deque<Request> queue_;
    bool active_ = false; // the front request is being worked on
    bool pending_ = false;
    bool checking_ = false;
    int failures_ = 0;
    QString problem_;
    std::stop_source stop_;
};

} // namespace pindrel
