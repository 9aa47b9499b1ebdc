// The owner check's dialog flow over a PAM double, and one real PAM run that refuses a wrong password.
#include "features/runs/presence/PresenceCheck.h"
#include "tests/support/RouteEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace pindrel::test {
namespace {

// Drives a PresenceCheck through confirm, submit and cancel with a verifier that accepts one fixed
// user and password, then runs the PAM verifier once against a wrong password. The fixture's ask()
// files a request and returns a shared record that the answer callback fills in; a test waits for
// the dialog or for the outcome before its next step. Fixture and check share ownership of the
// verifier, so a test can set it up beforehand and read it afterwards. Its counter is atomic and
// its buffer copy sits behind a mutex, so verify() may run on another thread.
class PamDouble : public PasswordVerifier {
public:
    // Empty lets requests go on to the password dialog; a text here comes back as the reason in
    // the unavailable outcome.
    std::optional<std::string> unavailable;
    mutable std::atomic<int> checks{0};
    mutable std::mutex mutex;
    mutable QByteArray bufferAfter; // what the password buffer held once the check returned

    std::optional<std::string> unavailableReason() const override { return unavailable; }
    PasswordCheckResult verify(const std::string& user, QByteArray& password) const override
    {
        ++checks;
        // Compared before the wipe below, which overwrites the same buffer.
        const bool right = user == "dba" && password == "right horse";
        // Filling keeps the length, so the 11 characters of "right horse" leave 11 zero bytes for
        // a test to compare.
        password.fill('\0');
        {
            std::lock_guard lock(mutex);
            bufferAfter = password;
        }
        return {right ? PasswordVerdict::accepted : PasswordVerdict::refused, {}};
    }
};

// What one request got back. The outcome stays empty until the callback runs, and the count shows
// whether a request was answered more than once.
struct Asked {
    std::optional<PresenceOutcome> outcome;
    int answers = 0;
};

class PresenceFlow : public ::testing::Test {
protected:
    std::shared_ptr<PamDouble> pam = std::make_shared<PamDouble>();
    std::unique_ptr<PresenceCheck> check = std::make_unique<PresenceCheck>(pam, QStringLiteral("dba"));

    std::shared_ptr<Asked> ask(const QString& reason = QStringLiteral("apply 1 destructive change to users on shop"))
    {
        auto asked = std::make_shared<Asked>();
        // The callback holds its own reference to the record, so it can still write there after
        // ask() has returned, even while the check is being destroyed.
        check->confirm(reason, [asked](PresenceOutcome o) {
            asked->outcome = o;
            ++asked->answers;
        });
        return asked;
    }
    // A pending request is not enough: while a password is being checked the request is still
    // pending, and the next submit has to wait until that check is over.
    bool dialogUp() { return waitUntil([&] { return check->pending() && !check->checking(); }); }
};

TEST_F(PresenceFlow, TheRightPasswordConfirmsAndTheDialogSaysWhy)
{
    const auto asked = ask();
    ASSERT_TRUE(dialogUp());
    EXPECT_EQ(check->prompt(), "Pindrel is trying to apply 1 destructive change to users on shop. Enter your password "
                               "to allow this.");
    EXPECT_EQ(check->userName(), "dba");
    check->submit(QStringLiteral("right horse"));
    ASSERT_TRUE(waitUntil([&] { return asked->outcome.has_value(); }));
    EXPECT_EQ(*asked->outcome, PresenceOutcome::confirmed());
    EXPECT_FALSE(check->pending());
    std::lock_guard lock(pam->mutex);
    EXPECT_EQ(pam->bufferAfter, QByteArray(11, '\0')) << "the password copy is wiped after the check";
}

TEST_F(PresenceFlow, CancelAndThreeWrongPasswordsBothCancel)
{
    auto asked = ask();
    ASSERT_TRUE(dialogUp());
    check->cancel();
    // Read with no wait in between, so cancel() has to deliver the answer before it returns.
    EXPECT_EQ(*asked->outcome, PresenceOutcome::cancelled());
    EXPECT_EQ(pam->checks, 0);

    asked = ask();
    // Each wrong password but the last leaves the request open with a problem text; the last one
    // ends it as cancelled, which is why the text is checked only on earlier rounds.
    for (int attempt = 1; attempt <= PresenceCheck::kAttempts; ++attempt) {
        ASSERT_TRUE(dialogUp());
        check->submit(QStringLiteral("wrong"));
        ASSERT_TRUE(waitUntil([&] { return !check->checking(); }));
        if (attempt < PresenceCheck::kAttempts) {
            EXPECT_FALSE(asked->outcome);
            EXPECT_EQ(check->problem(), "That password was not accepted. Try again.");
        }
    }
    ASSERT_TRUE(waitUntil([&] { return asked->outcome.has_value(); }));
    EXPECT_EQ(*asked->outcome, PresenceOutcome::cancelled());
    EXPECT_EQ(asked->answers, 1);
}

TEST_F(PresenceFlow, NoPamOrNoUserIsUnavailableWithoutADialog)
{
    pam->unavailable = "This computer could not start its password check (PAM service \"login\").";
    auto asked = ask();
    ASSERT_TRUE(waitUntil([&] { return asked->outcome.has_value(); }));
    EXPECT_EQ(*asked->outcome, PresenceOutcome::unavailable(QString::fromStdString(*pam->unavailable)));
    EXPECT_FALSE(check->pending());

    // The new verifier reports no reason of its own, so the general message here comes from the
    // empty user name alone.
    check = std::make_unique<PresenceCheck>(std::make_shared<PamDouble>(), QString());
    asked = ask();
    ASSERT_TRUE(waitUntil([&] { return asked->outcome.has_value(); }));
    EXPECT_EQ(*asked->outcome, PresenceOutcome::unavailable(QStringLiteral("This computer cannot confirm your identity.")));
}

TEST_F(PresenceFlow, EachRequestAsksAgainInTurn)
{
    const auto first = ask(QStringLiteral("delete Pindrel's connections, plans and history"));
    // Uses the default reason, so finding "users on shop" in the prompt further down proves that
    // the second request is the one being shown.
    const auto second = ask();
    ASSERT_TRUE(dialogUp());
    check->submit(QStringLiteral("right horse"));
    ASSERT_TRUE(waitUntil([&] { return first->outcome.has_value(); }));
    // The second waits for its own answer: an earlier success never spares the next prompt.
    ASSERT_TRUE(dialogUp());
    EXPECT_FALSE(second->outcome);
    EXPECT_TRUE(check->prompt().contains(QStringLiteral("users on shop")));
    check->cancel();
    EXPECT_EQ(*second->outcome, PresenceOutcome::cancelled());
    EXPECT_EQ(*first->outcome, PresenceOutcome::confirmed());
}

TEST_F(PresenceFlow, ADialogThatGoesAwayDeclines)
{
    const auto shown = ask();
    const auto waiting = ask();
    ASSERT_TRUE(dialogUp());
    // One request is on screen and one is queued. Destroying the check must answer both before
    // reset() returns, as nothing waits afterwards.
    check.reset();
    EXPECT_EQ(shown->outcome, PresenceOutcome::cancelled());
    EXPECT_EQ(waiting->outcome, PresenceOutcome::cancelled());
}

TEST(PamForReal, AWrongPasswordIsRefused)
{
    const PamPasswordVerifier pam("login");
    // A machine where PAM cannot start skips the test, since a refusal there would say nothing
    // about the password.
    if (const auto reason = pam.unavailableReason())
        GTEST_SKIP() << "PAM cannot run here: " << *reason;
    QByteArray wrong("not the password of this account 7f3a");
    const PasswordCheckResult result = pam.verify(currentUserName(), wrong);
    EXPECT_EQ(result.verdict, PasswordVerdict::refused);
    EXPECT_EQ(wrong, QByteArray(wrong.size(), '\0'));
}

} // namespace
} // namespace pindrel::test
