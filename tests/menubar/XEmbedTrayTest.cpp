// The real tray program in a real XEmbed tray (trayer under Xvfb), driven with real clicks (xdotool): either
// button opens the menu and it stays open through the refresh passes that rebuild it; a double click does not
// quit the program; "Hide this icon" does. The same menu opens from a StatusNotifierItem tray's click (a
// watcher on a bus of the test's own), and engine text reaches that tray's own menu and tool tip as written.
// Skipped, saying why, where no such tray can be started.

#include "platform/paths/Paths.h"
#include "tests/menubar/FakeStatusNotifierWatcher.h"
#include "tests/menubar/MenuBarTesting.h"
#include "tests/menubar/PrivateBus.h"
#include "tests/menubar/TraySinkReading.h"
#include "tests/support/WaitLimit.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

using namespace pindrel::menubar::test;
using namespace std::chrono_literals;

namespace {

struct Window {
    QString id;
    QRect geometry;
};

class XEmbedTray : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "xwininfo", statusNotifier_ ? "dbus-daemon" : "trayer"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << "No tray can be started here: " << tool << " is not installed (scripts/deps).";
        // Xvfb picks a free display and writes its number.
        xvfb_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(pindrel::test::kWaitLimitMs) || !eventually([&] { return xvfb_.canReadLine(); }))
            GTEST_SKIP() << "No tray can be started here: Xvfb did not start.";
        display_ = ":" + QString::fromLatin1(xvfb_.readLine()).trimmed();
        if (!statusNotifier_)
            startTrayer();
        if (IsSkipped())
            return;

        if (engine_) {
            // The program finds its engine at home: the fake engine's socket, linked there (a second name of
            // the same socket, not a symbolic link, which the program refuses).
            const QString folder = home_.path() + "/.local/share/" + QString::fromLatin1(pindrel::platform::kApplicationID);
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::link(engine_->engine.path().c_str(), (folder + "/pindreld.sock").toLocal8Bit().constData()), 0);
        }
        QProcessEnvironment env = environment();
        env.insert("HOME", home_.path());
        env.insert("XDG_RUNTIME_DIR", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.path() + "/.config");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LOGGING_RULES", "pindrel.menubar.debug=true");
        if (statusNotifier_) {
            bus_.emplace();
            ASSERT_TRUE(bus_->ok());
            watcher_.emplace(bus_->connect());
            env.insert("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        } else {
            env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home_.path() + "/no-bus"); // XEmbed, not the bus
        }
        program_.setProcessEnvironment(env);
        program_.start(QStringLiteral(PINDREL_MENUBAR_BINARY), {});
        ASSERT_TRUE(program_.waitForStarted(pindrel::test::kWaitLimitMs));
        if (statusNotifier_)
            ASSERT_TRUE(eventually([&] { return !watcher_->firstItem().isEmpty(); })) << errors().toStdString();
        else // docked: the icon is a 22-pixel window inside the tray's panel
            ASSERT_TRUE(eventually([&] { return icon().has_value(); })) << errors().toStdString();
    }
    void startTrayer()
    {
        trayer_.setProcessEnvironment(environment());
        trayer_.setProcessChannelMode(QProcess::MergedChannels);
        trayer_.start(QStringLiteral("trayer"), {"--edge", "bottom", "--align", "right", "--widthtype", "request",
                                                 "--height", "24", "--SetDockType", "false"});
        // A trayer that has exited will show no panel: stop waiting then, and say how it ended.
        const auto shown = [&] { return !windows("panel").empty(); };
        if (!trayer_.waitForStarted(pindrel::test::kWaitLimitMs)
            || !eventually([&] { return trayer_.state() == QProcess::NotRunning || shown(); }) || !shown())
            GTEST_SKIP() << "No XEmbed tray can be started here: trayer did not show its panel." << trayerEnd();
    }
    std::string trayerEnd()
    {
        if (trayer_.state() != QProcess::NotRunning)
            return {};
        const std::string how = trayer_.exitStatus() == QProcess::CrashExit
                                    ? std::string(" It crashed")
                                    : " It exited with status " + std::to_string(trayer_.exitCode());
        return how + ": " + QString::fromLocal8Bit(trayer_.readAll()).trimmed().toStdString();
    }
    void TearDown() override
    {
        watcher_.reset();
        for (QProcess* p : {&program_, &trayer_, &xvfb_}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(pindrel::test::kWaitLimitMs)) {
                    p->kill();
                    p->waitForFinished(pindrel::test::kWaitLimitMs);
                }
            }
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        return env;
    }
    QString run(const QString& tool, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(tool, arguments);
        process.waitForFinished(pindrel::test::kWaitLimitMs);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    QString xdotool(const QStringList& arguments) const { return run(QStringLiteral("xdotool"), arguments); }
    /// The viewable windows of that name, at their place on the screen (an icon docked in the tray too,
    /// which xdotool's search does not reach).
    std::vector<Window> windows(const QString& name) const
    {
        static const QRegularExpression line(
            QStringLiteral(R"re(^\s*(0x[0-9a-f]+) "([^"]*)".*\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$)re"));
        std::vector<Window> found;
        for (const QString& text : run(QStringLiteral("xwininfo"), {"-root", "-tree"}).split('\n')) {
            const QRegularExpressionMatch m = line.match(text);
            if (!m.hasMatch() || m.captured(2) != name)
                continue;
            if (!run(QStringLiteral("xwininfo"), {"-id", m.captured(1)}).contains(QStringLiteral("IsViewable")))
                continue;
            found.push_back({m.captured(1), QRect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                                                  m.captured(4).toInt())});
        }
        return found;
    }
    std::optional<QRect> icon() const
    {
        for (const Window& w : windows(QString::fromLatin1(pindrel::TrayIdentity::kBuiltInName)))
            if (w.geometry.size() == QSize(22, 22) && w.geometry.y() > 700)
                return w.geometry;
        return std::nullopt;
    }
    /// The open menu: the program's one visible window that is larger than the icon.
    std::optional<QRect> menu() const
    {
        for (const Window& w : windows(QString::fromLatin1(pindrel::TrayIdentity::kBuiltInName)))
            if (w.geometry.height() > 40)
                return w.geometry;
        return std::nullopt;
    }
    QString errors()
    {
        errors_ += QString::fromUtf8(program_.readAllStandardError());
        return errors_;
    }
    qsizetype passes() { return errors().count(QStringLiteral("refresh pass:")); }
    void click(const QPoint& at, const QString& button, int times = 1)
    {
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        xdotool({"click", "--repeat", QString::number(times), "--delay", "80", button});
    }
    /// The menu opened and stayed open through a refresh pass that rebuilt it.
    void expectMenuStaysOpen(const char* how)
    {
        const qsizetype before = passes();
        ASSERT_TRUE(eventually([&] { return menu().has_value(); })) << how << ": the menu did not open";
        ASSERT_TRUE(eventually([&] { return passes() > before + 1; })) << how;
        EXPECT_TRUE(menu().has_value()) << how << ": the menu closed when its rows were rebuilt";
        EXPECT_EQ(program_.state(), QProcess::Running) << how;
        if (const auto open = menu(); open && icon()) {
            EXPECT_FALSE(open->intersects(*icon())) << how << ": the menu covers the icon";
        }
        xdotool({"key", "Escape"});
        ASSERT_TRUE(eventually([&] { return !menu().has_value(); })) << how << ": Escape did not close it";
    }

    bool statusNotifier_ = false;
    /// The engine the program reads, when a test gives it one.
    std::optional<RouteEngine> engine_;
    QTemporaryDir home_;
    std::optional<PrivateBus> bus_;
    std::optional<FakeStatusNotifierWatcher> watcher_;
    QProcess xvfb_, trayer_, program_;
    QString display_, errors_;
};

TEST_F(XEmbedTray, EitherButtonOpensTheMenuADoubleClickQuitsNothingAndHideThisIconQuits)
{
    const QPoint centre = icon()->center();
    click(centre, "1");
    expectMenuStaysOpen("a left click");
    click(centre, "3");
    expectMenuStaysOpen("a right click");

    // The second click lands on the icon, beside the menu the first one opened: the program runs on.
    click(centre, "1", 2);
    const qsizetype before = passes();
    ASSERT_TRUE(eventually([&] { return passes() > before + 1 || program_.state() != QProcess::Running; }));
    EXPECT_EQ(program_.state(), QProcess::Running) << "a double click quit the program";
    xdotool({"key", "Escape"});
    ASSERT_TRUE(eventually([&] { return !menu().has_value(); }));

    // "Hide this icon" is the menu's last row.
    click(centre, "1");
    ASSERT_TRUE(eventually([&] { return menu().has_value(); }));
    const QRect open = *menu();
    click(QPoint(open.center().x(), open.bottom() - 12), "1");
    ASSERT_TRUE(program_.waitForFinished(pindrel::test::kWaitLimitMs)) << "Hide this icon did not quit";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

class StatusNotifierTray : public XEmbedTray {
protected:
    void SetUp() override
    {
        statusNotifier_ = true;
        XEmbedTray::SetUp();
    }
};

/// The tray's host, reading the item's menu and tool tip over the bus as a StatusNotifierItem host does.
class StatusNotifierHost {
public:
    StatusNotifierHost(QDBusConnection bus, QString item) : bus_(std::move(bus)), item_(std::move(item)) {}

    QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& args) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(item_, path, interface, method);
        call.setArguments(args);
        return bus_.call(call, QDBus::Block, 10000);
    }
    QVariant itemProperty(const QString& name) const
    {
        const QDBusMessage reply = call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {QStringLiteral("org.kde.StatusNotifierItem"), name});
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
    }
    QString menuPath() const { return qvariant_cast<QDBusObjectPath>(itemProperty(QStringLiteral("Menu"))).path(); }
    /// The host is about to show the menu.
    void aboutToShow() const
    {
        call(menuPath(), QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"), {0});
    }
    /// The labels of the menu's items as sent, in order.
    QStringList labels() const
    {
        const QDBusMessage reply = call(menuPath(), QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"),
                                        {0, -1, QStringList()});
        QStringList out;
        if (reply.arguments().size() == 2)
            readItem(qvariant_cast<QDBusArgument>(reply.arguments()[1]), out);
        return out;
    }
    /// The tool tip's title as sent.
    QString toolTipTitle() const
    {
        const QVariant value = itemProperty(QStringLiteral("ToolTip"));
        if (!value.canConvert<QDBusArgument>())
            return {};
        const QDBusArgument tip = qvariant_cast<QDBusArgument>(value);
        QString icon, title, subtitle;
        tip.beginStructure();
        tip >> icon;
        tip.beginArray();
        while (!tip.atEnd()) {
            int width = 0, height = 0;
            QByteArray pixels;
            tip.beginStructure();
            tip >> width >> height >> pixels;
            tip.endStructure();
        }
        tip.endArray();
        tip >> title >> subtitle;
        tip.endStructure();
        return title;
    }

private:
    static void readItem(const QDBusArgument& item, QStringList& out)
    {
        int id = 0;
        QVariantMap properties;
        item.beginStructure();
        item >> id >> properties;
        if (id != 0)
            out << properties.value(QStringLiteral("label")).toString();
        item.beginArray();
        while (!item.atEnd()) {
            QDBusVariant child;
            item >> child;
            readItem(qvariant_cast<QDBusArgument>(child.variant()), out);
        }
        item.endArray();
        item.endStructure();
    }

    QDBusConnection bus_;
    QString item_;
};

class StatusNotifierTrayWithEngine : public StatusNotifierTray {
protected:
    const std::vector<EngineTextCase>& cases_ = engineTextCases();

    void SetUp() override
    {
        engine_.emplace();
        routeEngineText(*engine_, "2001-01-01T00:00:00Z");
        StatusNotifierTray::SetUp();
    }
};

TEST_F(StatusNotifierTrayWithEngine, EngineTextIsShownAsWrittenInTheHostsMenuAndToolTip)
{
    StatusNotifierHost host(bus_->connect(), watcher_->firstItem());
    ASSERT_TRUE(eventually([&] { return host.toolTipTitle() == "Pindrel — Copying <b>orders</b>"; }))
        << "the tool tip's title is " << host.toolTipTitle().toStdString();

    host.aboutToShow();
    const QString version = QStringLiteral("Engine ") + QString::fromStdString(cases_[4].text);
    QStringList shown;
    const auto read = [&] {
        shown.clear();
        for (const QString& label : host.labels())
            shown << shownByMenuHost(label);
        // Built from a reachable engine: its version line is there.
        return shown.size() > 3 && shown.last() == "Hide this icon" && shown[shown.size() - 2].startsWith("Engine ");
    };
    ASSERT_TRUE(eventually(read)) << "the menu shows:\n" << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.first(), "Copying <b>orders</b>");
    EXPECT_EQ(shown[shown.size() - 2], version);
    EXPECT_TRUE(shown.contains(QString::fromStdString(cases_[3].text) + " — due now")) << shown.join(u'\n').toStdString();
    for (const EngineTextCase& c : cases_)
        EXPECT_TRUE(shown.join(u'\n').contains(QString::fromStdString(c.text)))
            << c.where << ": " << c.text << " is not shown as written in\n" << shown.join(u'\n').toStdString();
}

TEST_F(StatusNotifierTray, AClickOpensTheMenuAndItStaysOpen)
{
    const qsizetype before = passes();
    const QDBusMessage reply = watcher_->activate(600, 400);
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    ASSERT_TRUE(eventually([&] { return menu().has_value(); })) << "the menu did not open";
    ASSERT_TRUE(eventually([&] { return passes() > before + 1; }));
    EXPECT_TRUE(menu().has_value()) << "the menu closed when its rows were rebuilt";
    EXPECT_EQ(program_.state(), QProcess::Running);
}

} // namespace
