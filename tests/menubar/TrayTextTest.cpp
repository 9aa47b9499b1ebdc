// Engine text written for each place the tray shows it reads back, by that place's own rules, as written.
#include "menubar/text/TrayText.h"
#include "tests/menubar/TraySinkReading.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pindrel::menubar;
using namespace pindrel::menubar::test;

TEST(TrayText, EverySinkShowsEngineTextAsWritten)
{
    const QStringList cases = {
        QStringLiteral("orders"),
        QStringLiteral("<b>orders</b>"),
        QStringLiteral("<a href='https://x.test'>link</a> <i>it</i>"),
        QStringLiteral("&lt;b&gt; already escaped"),
        QStringLiteral("Billing & Co"),
        QStringLiteral("a & b & c"),
        QStringLiteral("Nightly && weekly"),
        QStringLiteral("&"),
        QStringLiteral("ends with &"),
        QStringLiteral("& starts"),
        QStringLiteral("order_items"),
        QStringLiteral("__init__ & _x_"),
        QStringLiteral("two  spaces\nand a line"),
        QStringLiteral("élan · 12 345"),
    };
    struct Sink {
        const char* name;
        TraySink sink;
        std::function<QString(const QString&)> shown;
    };
    const std::vector<Sink> sinks = {
        {"a widget menu's item", TraySink::widgetMenu, shownInWidgetMenu},
        {"an exported menu's item", TraySink::exportedMenu, [](const QString& t) { return shownByMenuHost(exportedLabel(t)); }},
        {"a widget's tool tip", TraySink::widgetToolTip, shownAsWidgetToolTip},
        {"the exported tool tip's title", TraySink::exportedToolTip, [](const QString& t) { return t; }},
        {"a notification body with markup", TraySink::notificationMarkup, shownFromMarkup},
    };
    for (const Sink& sink : sinks) {
        for (const QString& plain : cases)
            EXPECT_EQ(sink.shown(trayText(sink.sink, plain)), plain) << sink.name << ": " << plain.toStdString();
        EXPECT_EQ(trayText(sink.sink, QString()), QString()) << sink.name << ": an empty text is no tip at all";
    }
}

TEST(TrayText, AnAmpersandIsEscapedOnceForEachMenu)
{
    // A widget menu takes every "&&" as an ampersand; Qt's export turns only the first "&" into the access
    // key, so only that one is doubled there.
    EXPECT_EQ(trayText(TraySink::widgetMenu, QStringLiteral("a & b & c")), "a && b && c");
    EXPECT_EQ(trayText(TraySink::exportedMenu, QStringLiteral("a & b & c")), "a && b & c");
    EXPECT_EQ(trayText(TraySink::exportedMenu, QStringLiteral("x_y &")), "x__y &");
}
