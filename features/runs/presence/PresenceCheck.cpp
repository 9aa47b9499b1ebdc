/*
 * Answers owner checks one at a time from a queue. confirm adds a request and starts it if none is
 * active; startNext first finds out off the GUI thread whether a password can be checked at all,
 * and only then raises pending_ for the dialog. submit has a password verified, and a final
 * verdict, a cancel or a failure ends in finish, which answers the front request and starts the
 * next. The request being worked on stays at the front of queue_ until then.
 */
#include "features/runs/presence/PresenceCheck.h"

#include "client/core/EngineWork.h"
#include "features/runs/text/PresenceText.h"

namespace pindrel {

PresenceCheck::PresenceCheck(QObject* parent)
    : PresenceCheck(std::make_shared<PamPasswordVerifier>("login"), QString::fromStdString(currentUserName()), parent)
{
}

PresenceCheck::PresenceCheck(std::shared_ptr<const PasswordVerifier> verifier, QString userName, QObject* parent)
    : QObject(parent), verifier_(std::move(verifier)), userName_(std::move(userName))
{
}

PresenceCheck::~PresenceCheck()
{
    stop_.request_stop();
    // Every request gets its one answer: a dialog that goes away declines what it was asked.
    std::deque<Request> waiting;
    // Swapped out first, so a callback that calls confirm adds to queue_ and not to the list being
    // walked.
    waiting.swap(queue_);
    for (Request& request : waiting)
        if (request.done)
            request.done(PresenceOutcome::cancelled());
}

QString PresenceCheck::prompt() const
{
    if (!active_ || queue_.empty())
        return {};
    return runtext::presencePrompt(queue_.front().reason);
}

void PresenceCheck::confirm(const QString& reason, std::function<void(PresenceOutcome)> done)
{
    queue_.push_back(Request{reason, std::move(done)});
    if (!active_)
        startNext();
}

void PresenceCheck::startNext()
{
    if (queue_.empty())
        return;
    active_ = true;
    failures_ = 0;
    problem_.clear();
    // Asking PAM whether it can run loads its modules: off the GUI thread.
    const auto verifier = verifier_;
    // With no user name there is no account to check against, so the worker answers without asking
    // the verifier.
    const bool knowsUser = !userName_.isEmpty();
    // The worker captures its own share of the verifier and not this object, so it can still
    // finish if the dialog is destroyed meanwhile. The second function touches the members.
    runEngineWork(this, stop_.get_token(),
                  [verifier, knowsUser](std::stop_token) -> std::optional<QString> {
                      if (!knowsUser)
                          return runtext::cannotConfirmIdentity();
                      if (auto reason = verifier->unavailableReason())
                          return QString::fromStdString(*reason);
                      return std::nullopt;
                  },
                  [this](Outcome<std::optional<QString>> outcome) {
                      if (!outcome.ok()) {
                          finish(PresenceOutcome::unavailable(runtext::cannotConfirmIdentity()));
                          return;
                      }
                      if (outcome.value()) {
                          finish(PresenceOutcome::unavailable(*outcome.value()));
                          return;
                      }
                      // Only now may submit accept a password; until here it returns at once.
                      pending_ = true;
                      emit changed();
                  });
}

void PresenceCheck::submit(const QString& password)
{
    // A second OK while a check runs is dropped, so one password cannot count as two failures.
    if (!pending_ || checking_)
        return;
    checking_ = true;
    problem_.clear();
    emit changed();
    // Shared, so that copies of the worker's closure refer to one buffer and do not multiply the
    // password in memory.
    auto secret = std::make_shared<QByteArray>(password.toUtf8());
    const auto verifier = verifier_;
    const std::string user = userName_.toStdString();
    runEngineWork(this, stop_.get_token(),
                  [verifier, user, secret](std::stop_token) { return verifier->verify(user, *secret); },
                  [this](Outcome<PasswordCheckResult> outcome) {
                      checking_ = false;
                      // A check that could not be carried out counts as a decline, never as a
                      // confirmation.
                      if (!outcome.ok()) {
                          finish(PresenceOutcome::cancelled());
                          return;
                      }
                      const PasswordCheckResult& result = outcome.value();
                      switch (result.verdict) {
                      case PasswordVerdict::accepted:
                          finish(PresenceOutcome::confirmed());
                          return;
                      case PasswordVerdict::unavailable:
                          finish(PresenceOutcome::unavailable(QString::fromStdString(result.message)));
                          return;
                      case PasswordVerdict::refused:
                          // With kAttempts at 3, the first and second refusals set problem_ and
                          // leave the dialog up for another try; the third ends the request as
                          // cancelled.
                          if (++failures_ >= kAttempts) {
                              finish(PresenceOutcome::cancelled());
                              return;
                          }
                          problem_ = runtext::passwordRefused();
                          emit changed();
                          return;
                      }
                  });
}

void PresenceCheck::cancel()
{
    // Once a password is being checked the verdict decides, so Cancel does nothing until it
    // arrives.
    if (!active_ || checking_)
        return;
    finish(PresenceOutcome::cancelled());
}

void PresenceCheck::finish(PresenceOutcome outcome)
{
    if (queue_.empty())
        return;
    // The request leaves the queue and the state is reset before the callback runs, because the
    // callback may call confirm again and must find this object idle.
    Request request = std::move(queue_.front());
    queue_.pop_front();
    active_ = false;
    pending_ = false;
    checking_ = false;
    failures_ = 0;
    problem_.clear();
    emit changed();
    if (request.done)
        request.done(std::move(outcome));
    // If the callback called confirm, that has already started the next request, and starting
    // again would run it twice.
    if (!active_)
        startNext();
}

} // namespace pindrel
