// The reference pictures' entry: fixes what the pictures are drawn with before the application starts, so a
// direct run draws what ctest draws, and makes a widget application for the tray's menu.
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    for (const auto& [name, value] : {std::pair{"QT_QPA_PLATFORM", "offscreen"}, std::pair{"QT_QUICK_BACKEND", "software"},
                                      std::pair{"QT_SCALE_FACTOR", "1"}, std::pair{"PINDREL_MOTION", "off"},
                                      std::pair{"TZ", "UTC"}, std::pair{"LC_ALL", "C.UTF-8"}})
        ::setenv(name, value, 1);
    ::tzset();
    // The same home and no session bus on every machine: Preferences shows paths under the home and asks the
    // bus whether the tray runs.
    const QString home = QStringLiteral("/tmp/pindrel-references-home");
    QDir().mkpath(home);
    ::setenv("HOME", home.toLocal8Bit().constData(), 1);
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        ::unsetenv(name);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
