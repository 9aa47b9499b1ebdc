#include "client/menubar/MenuBarHelper.h"
#include "platform/servicemanager/ScriptedSystemctl.h"
#include "tests/client/supervisor/SupervisorFixture.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;
using platform::ScriptedSystemctl;

namespace {

class MenuBar : public ::testing::Test {
protected:
    // folder() needs dir_, and members are constructed in declaration order, so dir_ has to stay
    // declared above systemctl_.
    MenuBar() : systemctl_(folder("bin")) {}

    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    // Makes one level only and ignores mkdir's result, so parents must be created first and an
    // existing folder is fine.
    std::string folder(const std::string& name) const
    {
        ::mkdir(path(name).c_str(), 0700);
        return path(name);
    }

    // Builds a fresh Setup on each call. The lasting state sits in the fixture and its folder, so
    // two calls within a test see the same world.
    MenuBarHelper::Setup setup()
    {
        MenuBarHelper::Setup s;
        s.unitPath = path("org.pindrel.desktop.menubar.service");
        s.bundled = path("Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app");
        s.serviceManager = systemctl_.manager(10s);
        // The file "on-the-bus" plays the part of the item's bus name, and asked_ keeps the id so
        // tests can tell whether the bus was consulted at all.
        s.runningApplications = std::make_shared<platform::RunningApplicationsDouble>([this](const std::string& id) {
            asked_ = id;
            return fileExists(path("on-the-bus"));
        });
        // Kept short for the test in which the item never appears; tests that expect it to appear
        // raise this to 10s.
        s.appearWithin = 500ms;
        return s;
    }

    void installUnit() { writeText(path("org.pindrel.desktop.menubar.service"), "[Service]\nExecStart=/x\n"); }

    /// Lays out the shipped item; its program puts itself on the bus.
    void shipItem()
    {
        const std::string item = path("Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app/Contents/MacOS");
        // Ordered from the outside in, because folder() cannot create missing parents.
        for (const char* part : {"Pindrel.app", "Pindrel.app/Contents", "Pindrel.app/Contents/Library",
                                 "Pindrel.app/Contents/Library/LoginItems",
                                 "Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app",
                                 "Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app/Contents"})
            folder(part);
        // folder() wants a name relative to dir_, so the prefix and its slash are cut off: with
        // "/tmp/x", 6 characters, the name starts at index 7.
        folder(item.substr(dir_.path().toStdString().size() + 1));
        writeScript(item + "/PindrelMenuBar", "touch '" + path("on-the-bus") + "'");
    }

    QTemporaryDir dir_;
    ScriptedSystemctl systemctl_;
    std::string asked_;
};

} // namespace

TEST_F(MenuBar, InstalledWhenTheUnitFileExists)
{
    EXPECT_FALSE(MenuBarHelper::isInstalled(setup()));
    installUnit();
    EXPECT_TRUE(MenuBarHelper::isInstalled(setup()));
}

TEST_F(MenuBar, WithALoginAgentShowingMeansItsJobRuns)
{
    installUnit();
    struct Case {
        std::string answer;
        bool showing;
    };
    // Only loaded, active and running together count. "exited" is still active but has no running
    // job, "running (for now)" shows that the value must match in full, and the last case shows
    // that good output does not outweigh a failing exit status.
    const std::vector<Case> cases = {
        {ScriptedSystemctl::showLines("loaded", "active", "running"), true},
        {ScriptedSystemctl::showLines("loaded", "active", "exited"), false},
        {ScriptedSystemctl::showLines("loaded", "inactive", "dead"), false},
        {ScriptedSystemctl::showLines("not-found", "inactive", "dead"), false},
        {"echo 'SubState=running (for now)'; echo LoadState=loaded; echo ActiveState=active", false},
        {ScriptedSystemctl::showLines("loaded", "active", "running") + "; exit 1", false},
    };
    for (const Case& c : cases) {
        systemctl_.answer("show", c.answer);
        EXPECT_EQ(MenuBarHelper::isShowing(setup()), c.showing) << c.answer;
    }
    EXPECT_EQ(systemctl_.calls()[0], (std::vector<std::string>{"--user", "show", "--property=LoadState,ActiveState,SubState",
                                                               "org.pindrel.desktop.menubar.service"}));
    EXPECT_TRUE(asked_.empty()); // the bus is not asked when there is a login agent
}

TEST_F(MenuBar, WithoutALoginAgentTheSessionBusAnswers)
{
    // Without a unit file the question goes to the bus, under the id without the ".service"
    // suffix.
    EXPECT_FALSE(MenuBarHelper::isShowing(setup()));
    EXPECT_EQ(asked_, "org.pindrel.desktop.menubar");
    writeText(path("on-the-bus"), "");
    EXPECT_TRUE(MenuBarHelper::isShowing(setup()));
    // Started by hand and showing: nothing to do.
    EXPECT_EQ(MenuBarHelper::show(setup()), std::nullopt);
    EXPECT_TRUE(systemctl_.calls().empty());
}

TEST_F(MenuBar, ShowStartsTheJobAndWaitsForIt)
{
    installUnit();
    // Here $N counts the show calls. The first comes before the start and says dead, the second
    // and third still say dead, and the fourth says running, which gives the four shows and one
    // start expected below.
    systemctl_.answer("show", "if [ -f '" + path("started") + "' ] && [ \"$N\" -ge 4 ]; then " +
                                  ScriptedSystemctl::showLines("loaded", "active", "running") + "; else " +
                                  ScriptedSystemctl::showLines("loaded", "inactive", "dead") + "; fi");
    systemctl_.answer("start", "touch '" + path("started") + "'");
    MenuBarHelper::Setup s = setup();
    s.appearWithin = 10s;
    EXPECT_EQ(MenuBarHelper::show(s), std::nullopt);
    EXPECT_EQ(systemctl_.verbs(), (std::vector<std::string>{"show", "start", "show", "show", "show"}));
}

TEST_F(MenuBar, AFailedStartGivesSystemctlsWordsOrItsOwn)
{
    installUnit();
    // What systemctl writes to stderr is returned as the message, without the trailing newline.
    systemctl_.answer("start", "echo 'Unit org.pindrel.desktop.menubar.service not found.' >&2; exit 5");
    EXPECT_EQ(MenuBarHelper::show(setup()), "Unit org.pindrel.desktop.menubar.service not found.");
    // Blank output would leave nothing to display, so the helper falls back to its own sentence.
    systemctl_.answer("start", "echo; exit 5");
    EXPECT_EQ(MenuBarHelper::show(setup()), "systemctl could not start org.pindrel.desktop.menubar.");

    MenuBarHelper::Setup broken = setup();
    // The program does not exist, so launching it fails and the system's error text is returned
    // instead.
    broken.serviceManager = platform::ServiceManager(path("no-systemctl"));
    EXPECT_EQ(MenuBarHelper::show(broken), "No such file or directory");
}

TEST_F(MenuBar, AStartedItemThatNeverShowsIsReportedAndCanAppearLater)
{
    installUnit();
    // The start succeeds but no running answer is scripted, so the 500ms wait runs out.
    EXPECT_EQ(MenuBarHelper::show(setup()), "The system tray item was started and did not appear.");
    // The timeout is not remembered: the next question asks systemctl again and sees the job
    // running.
    systemctl_.answer("show", ScriptedSystemctl::showLines("loaded", "active", "running"));
    EXPECT_TRUE(MenuBarHelper::isShowing(setup()));
}

TEST_F(MenuBar, WithoutALoginAgentTheShippedItemIsOpened)
{
    MenuBarHelper::Setup none = setup();
    // No bundle path and a path with nothing behind it give the same message.
    none.bundled = std::nullopt;
    EXPECT_EQ(MenuBarHelper::show(none), "This build does not include the system tray item.");
    EXPECT_EQ(MenuBarHelper::show(setup()), "This build does not include the system tray item."); // not laid out

    shipItem();
    // The opened program has to run before its file exists, hence the longer wait.
    MenuBarHelper::Setup s = setup();
    s.appearWithin = 10s;
    EXPECT_EQ(MenuBarHelper::show(s), std::nullopt);
    EXPECT_TRUE(systemctl_.calls().empty());
}

TEST_F(MenuBar, AShippedItemThatCannotBeOpenedSaysWhy)
{
    // The bundle folder exists, so the item counts as included, but it has no Contents/MacOS
    // program. Opening it therefore fails with the system's error, not with the "does not include"
    // message.
    folder("Pindrel.app");
    folder("Pindrel.app/Contents");
    folder("Pindrel.app/Contents/Library");
    folder("Pindrel.app/Contents/Library/LoginItems");
    folder("Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app");
    EXPECT_EQ(MenuBarHelper::show(setup()), "No such file or directory");
}

TEST(MenuBarLocations, TheShippedItemLiesInsideTheRunningBundle)
{
    // The location is derived from the executable's path: "Contents/MacOS/Pindrel" gives way to
    // "Contents/Library/LoginItems". An executable outside such a bundle, as in the next check,
    // has no shipped item.
    EXPECT_EQ(MenuBarHelper::bundledURL("/opt/Pindrel.app/Contents/MacOS/Pindrel"),
              "/opt/Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app");
    EXPECT_EQ(MenuBarHelper::bundledURL("/opt/build/app/Pindrel"), std::nullopt);
    EXPECT_TRUE(MenuBarHelper::plistPath().ends_with("/.config/systemd/user/org.pindrel.desktop.menubar.service"));
}
