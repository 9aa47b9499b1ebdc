// The application's MenuBarHelper finds the menu bar item where the build installs it, starts it, and
// sees it running through its bus name.
#include "client/menubar/MenuBarHelper.h"
#include "platform/paths/Paths.h"
#include "tests/menubar/PrivateBus.h"
#include "tests/support/WaitLimit.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

using namespace pindrel;
using namespace pindrel::menubar::test;
using namespace std::chrono_literals;

namespace {

/// Sets an environment variable for the test's length.
class ScopedVariable {
public:
    // The initialisers read the old value before the body overwrites it. had_ is needed because
    // qgetenv gives an empty value both for an unset variable and for an empty one.
    ScopedVariable(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Keeps the pointer, not a copy, so the name must outlive the object; the tests pass literals.
    const char* name_;
    QByteArray old_;
    bool had_;
};

} // namespace

TEST(HelperFindsProgram, TheBuiltItemIsWhereTheApplicationLooks)
{
    const QString item = QFileInfo(QStringLiteral(PINDREL_MENUBAR_BINARY)).absoluteFilePath();
    // The first step up drops the file name, and the six together climb from the inner bundle's
    // MacOS folder to the outer Contents, where the application's own executable would be.
    const QString appExecutable = QFileInfo(item + "/../../../../../../MacOS/Pindrel").absoluteFilePath();
    const auto bundled = MenuBarHelper::bundledURL(appExecutable.toStdString());
    ASSERT_TRUE(bundled);
    // Canonical paths resolve links and "..", so two spellings of one file compare equal.
    EXPECT_EQ(QFileInfo(QString::fromStdString(*bundled + "/" + std::string(MenuBarHelper::kItemExecutable)))
                  .canonicalFilePath(),
              QFileInfo(item).canonicalFilePath());
}

TEST(HelperFindsProgram, ShowStartsTheShippedItemAndSeesItOnTheBus)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    QDBusConnection watcher = bus.connect();
    QTemporaryDir home;
    // Set before show, so that the started process can inherit them. Being declared after bus,
    // they are also restored before the bus ends.
    const ScopedVariable busAddress("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const ScopedVariable homeFolder("HOME", home.path().toUtf8());
    const ScopedVariable display("QT_QPA_PLATFORM", "offscreen");

    MenuBarHelper::Setup setup;
    setup.unitPath = home.path().toStdString() + "/no-login-agent.service";
    const std::string item = QFileInfo(QStringLiteral(PINDREL_MENUBAR_BINARY)).absoluteFilePath().toStdString();
    // Cuts the executable's name and the slash before it, leaving the folder; the test above joins
    // the two again the same way.
    setup.bundled = item.substr(0, item.size() - std::string(MenuBarHelper::kItemExecutable).size() - 1);
    // Asks the private bus whether the id is registered as a name. It holds watcher by reference,
    // so watcher must outlive setup.
    setup.runningApplications = std::make_shared<platform::RunningApplicationsDouble>([&](const std::string& id) {
        return watcher.interface()->isServiceRegistered(QString::fromStdString(id)).value();
    });
    setup.appearWithin = 20s;

    EXPECT_FALSE(MenuBarHelper::isShowing(setup));
    EXPECT_EQ(MenuBarHelper::show(setup), std::nullopt);
    EXPECT_TRUE(MenuBarHelper::isShowing(setup));

    // End the item we started, by its process id as the bus knows it.
    const auto pid = watcher.interface()->servicePid(QString::fromLatin1(platform::kMenuBarLabel));
    ASSERT_TRUE(pid.isValid());
    // kill with process id 0 would signal the test's whole process group, so a missing id must
    // stop the test here.
    ASSERT_GT(pid.value(), 0u);
    ::kill(static_cast<pid_t>(pid.value()), SIGTERM);
    // The bus drops a program's name when its connection closes, so isShowing turns false soon
    // after the process ends, not at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !MenuBarHelper::isShowing(setup); }, pindrel::test::kWaitLimitMs));
}
