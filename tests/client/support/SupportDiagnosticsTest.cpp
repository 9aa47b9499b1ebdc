/*
 * Checks the snapshot attached to a support request: which engine and app versions it reports,
 * that it records the screen and moment handed to it, and how the computer's model is read from a
 * file. SupportDiagnostics::current gathers the values, and SupportLinks::body shows how a missing
 * engine reads in the message. The app version is state shared by the whole process, so the test
 * that sets it also clears it.
 */
#include "client/support/ApplicationVersion.h"
#include "client/support/SupportDiagnostics.h"
#include "client/support/SupportLinks.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

using namespace pindrel;

TEST(SupportDiagnostics, EngineVersion)
{
    // A lone em dash counts as no version, but two are kept: the whole text is compared, dashes
    // are not stripped.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {std::nullopt, std::nullopt}, {"", std::nullopt}, {"\u2014", std::nullopt}, {"v1.4.0", "v1.4.0"}, {"\u2014\u2014", "\u2014\u2014"},
    };
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(SupportDiagnostics::current(std::nullopt, given).engineVersion, kept) << given.value_or("(none)");
}

TEST(SupportDiagnostics, AppVersionNamesTheBuild)
{
    const struct {
        QString shortVersion, build;
        std::optional<std::string> expected;
    } cases[] = {
        {"0.1.0", "42", "0.1.0 (42)"},
        {"0.1.0", "0.1.0", "0.1.0 (0.1.0)"},
        {"", "42", std::nullopt},
    };
    for (const auto& c : cases) {
        setApplicationVersion(c.shortVersion, c.build);
        EXPECT_EQ(SupportDiagnostics::current(std::nullopt, std::nullopt).appVersion, c.expected)
            << c.shortVersion.toStdString();
    }
    // Leaves no version behind for tests that run later in the same process.
    setApplicationVersion({}, {});
}

TEST(SupportDiagnostics, CurrentTakesThisMoment)
{
    const auto before = std::chrono::system_clock::now();
    const auto d = SupportDiagnostics::current("Plans", std::nullopt);
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(d.screen, "Plans");
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(QString::fromStdString(d.macOS)).hasMatch()) << d.macOS;
    // Rounded down because a time cut to microseconds may lie just before the finer clock reading;
    // the upper bound needs no such slack.
    EXPECT_GE(d.at, std::chrono::floor<std::chrono::microseconds>(before));
    EXPECT_LE(d.at, after);
    EXPECT_EQ(d.model, SupportDiagnostics::readModel());

    const auto body = SupportLinks::body(std::nullopt, d);
    // The newlines on both sides make this match a whole line, not part of one.
    EXPECT_NE(body.find("\nEngine: not answering\n"), std::string::npos);
    EXPECT_NE(body.find("\nScreen: Plans\n"), std::string::npos);
}

TEST(SupportDiagnostics, ReadModel)
{
    QTemporaryDir dir;
    // The file is closed when the lambda returns, so its bytes are on disk before readModel opens
    // it.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name).toStdString();
    };
    EXPECT_EQ(SupportDiagnostics::readModel(write("plain", "ThinkPad X1 Carbon\n")), "ThinkPad X1 Carbon");
    // The length 12 keeps the NUL and the four bytes after it; without it the array would end at
    // "Model A" and the case would prove nothing.
    EXPECT_EQ(SupportDiagnostics::readModel(write("nul", QByteArray("Model A\0junk", 12))), "Model A");
    EXPECT_EQ(SupportDiagnostics::readModel(write("bad", "Caf\xff\n")), "Caf\uFFFD");
    EXPECT_EQ(SupportDiagnostics::readModel(write("empty", "")), std::nullopt);
    EXPECT_EQ(SupportDiagnostics::readModel(write("blank", "\n")), std::nullopt);
    EXPECT_EQ(SupportDiagnostics::readModel(dir.filePath("missing").toStdString()), std::nullopt);
}
