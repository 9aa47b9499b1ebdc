/*
 * Pins the exact text and encoding of the support links: the help address, and the new-request
 * address with its subject, body and origin. The subject is built from the problem's first line
 * and the screen, the body from the whole problem and the diagnostics, and newRequest packs both
 * into the query. The tests compare whole strings, so a change to wording, line order, length
 * limits or percent-encoding shows up here. Lengths count user-perceived characters, not bytes or
 * code points.
 */
#include "client/support/SupportLinks.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

const std::string kPortal = PINDREL_SUPPORT_PORTAL;
// Four newlines end the question's line and leave three blank ones for the user's answer.
const std::string kHeader = "What were you doing when this happened?\n\n\n\n"
                            "\u2014 Added by Pindrel. Change or remove anything you would rather not send. \u2014\n";
const std::string kFooter = "Pindrel: 0.1.0\nEngine: v1.4.0\nLinux: 6.1.0\nComputer: ThinkPad X1\nWhen: 2026-12-12T22:04:15Z";

// The time carries 400 ms on purpose: kFooter expects 22:04:15Z, so the fraction must be dropped.
SupportDiagnostics diagnostics(std::optional<std::string> screen = std::nullopt)
{
    return SupportDiagnostics{std::move(screen), "0.1.0", "v1.4.0", "6.1.0", "ThinkPad X1",
                              *parseTimestamp("2026-12-12T22:04:15.400Z")};
}

std::string repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(SupportLinks, Help)
{
    EXPECT_EQ(SupportLinks::help().toString(QUrl::FullyEncoded).toStdString(), kPortal + "/help");
}

TEST(SupportLinks, ExactNewRequestAddress)
{
    // The outer blanks and the last newline are trimmed before use. The subject stops at the first
    // line, while the body keeps both. The plus sign must become %2B, since form decoders read a
    // bare one as a space.
    const auto url = SupportLinks::newRequest("  Could not save: a+b failed.\nDetails follow\n", diagnostics("Plans"));
    EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(),
              kPortal
                  + "/support/new?subject=Plans%3A%20Could%20not%20save%3A%20a%2Bb%20failed."
                    "&body=What%20were%20you%20doing%20when%20this%20happened%3F%0A%0A%0A%0A"
                    "%E2%80%94%20Added%20by%20Pindrel.%20Change%20or%20remove%20anything%20you%20would%20rather%20not"
                    "%20send.%20%E2%80%94%0AError%3A%20Could%20not%20save%3A%20a%2Bb%20failed.%0ADetails%20follow"
                    "%0AScreen%3A%20Plans%0APindrel%3A%200.1.0%0AEngine%3A%20v1.4.0%0ALinux%3A%206.1.0"
                    "%0AComputer%3A%20ThinkPad%20X1%0AWhen%3A%202026-12-12T22%3A04%3A15Z"
                    "&from=app");

    // Each value arrives as one item, in order, and reads back exactly.
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].first, "subject");
    EXPECT_EQ(items[0].second.toStdString(), "Plans: Could not save: a+b failed.");
    EXPECT_EQ(items[1].first, "body");
    EXPECT_EQ(items[1].second.toStdString(), SupportLinks::body("Could not save: a+b failed.\nDetails follow", diagnostics("Plans")));
    EXPECT_EQ(items[2].first, "from");
    EXPECT_EQ(items[2].second, "app");
}

TEST(SupportLinks, ValuesThatLookLikeQuerySyntaxStayInsideTheirItem)
{
    // A bare & would split off a second "from" item, and a bare # would move the rest of the
    // address into the fragment. The typed %20 must come back as those three characters, not as a
    // space.
    const auto url = SupportLinks::newRequest("x&from=evil#frag=1 +%20", diagnostics("A&B=C"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].second.toStdString(), "A&B=C: x&from=evil#frag=1 +%20");
    EXPECT_EQ(items[2].second, "app");
    EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(SupportLinks, Subject)
{
    // Up to 90 characters stay whole; 91 are cut to 87 plus an ellipsis, so the result is 88 long.
    const std::string line87 = repeat("a", 87);
    struct Case {
        std::optional<std::string> problem;
        std::optional<std::string> screen;
        std::string subject;
    };
    // Without a problem, or with a blank one, the screen is ignored too. An empty screen still
    // puts ": " in front, unlike an absent one. The prefix is not counted in the cut: "S: " comes
    // before a full 87 characters. The thumb with a skin tone is two code points but counts once,
    // so a cut never separates them.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "Help with Pindrel"},
        {std::nullopt, "Plans", "Help with Pindrel"},
        {" \n\t\r\n ", "Plans", "Help with Pindrel"},
        {"Could not save.\nDetails follow", "Plans", "Plans: Could not save."},
        {"Could not save.", "", ": Could not save."},
        {"\n\nFirst\r\nSecond", std::nullopt, "First"},
        {"One\u2028Two", std::nullopt, "One"},
        {"One\u0085Two", std::nullopt, "One"},
        {"One\vTwo\fThree", std::nullopt, "One"},
        {repeat("a", 90), std::nullopt, repeat("a", 90)},
        {repeat("a", 91), std::nullopt, line87 + "\u2026"},
        // User-perceived characters: an accent written as a combining mark counts once.
        {repeat("e\u0301", 90), std::nullopt, repeat("e\u0301", 90)},
        {repeat("e\u0301", 91), std::nullopt, repeat("e\u0301", 87) + "\u2026"},
        {repeat("\U0001F44D\U0001F3FD", 95), "S", "S: " + repeat("\U0001F44D\U0001F3FD", 87) + "\u2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SupportLinks::subject(c.problem, c.screen), c.subject) << c.problem.value_or("(none)");
}

TEST(SupportLinks, Body)
{
    EXPECT_EQ(SupportLinks::body(std::nullopt, diagnostics()), kHeader + kFooter);
    EXPECT_EQ(SupportLinks::body(" \n ", diagnostics("Plans")), kHeader + "Screen: Plans\n" + kFooter);
    // Trimming takes the tab and the trailing space but keeps the inner line break. An empty
    // screen still gets its line, whereas an absent one gets none.
    EXPECT_EQ(SupportLinks::body("\tTwo\nlines ", diagnostics("")), kHeader + "Error: Two\nlines\nScreen: \n" + kFooter);

    // The limit is 1500 characters, and the shortening mark comes on top of it: 1501 give the
    // first 1500 followed by the mark.
    const std::string whole = repeat("x", 1500);
    EXPECT_EQ(SupportLinks::body(whole, diagnostics()), kHeader + "Error: " + whole + "\n" + kFooter);
    EXPECT_EQ(SupportLinks::body(whole + "y", diagnostics()),
              kHeader + "Error: " + whole + " \u2026 (shortened)\n" + kFooter);
    // 3000 code points and 4500 bytes, yet exactly at the limit, so nothing is cut.
    const std::string accents = repeat("e\u0301", 1500);
    EXPECT_EQ(SupportLinks::body(accents, diagnostics()), kHeader + "Error: " + accents + "\n" + kFooter);
    EXPECT_EQ(SupportLinks::body(accents + "e\u0301", diagnostics()),
              kHeader + "Error: " + accents + " \u2026 (shortened)\n" + kFooter);

    // Missing values are treated in two ways: the app and engine lines stay with a substitute
    // text, while the screen and computer lines disappear.
    const SupportDiagnostics bare{std::nullopt, std::nullopt, std::nullopt, "6.1.0", std::nullopt,
                                  *parseTimestamp("2026-12-12T22:04:15Z")};
    EXPECT_EQ(SupportLinks::body(std::nullopt, bare),
              kHeader + "Pindrel: unknown\nEngine: not answering\nLinux: 6.1.0\nWhen: 2026-12-12T22:04:15Z");
}
