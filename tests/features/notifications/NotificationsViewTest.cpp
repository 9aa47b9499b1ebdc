// The notifications page offscreen against a fake engine: each state drawn light and dark to
// <build>/notifications-renders, with no QML warning, the names assistive technology reads, and the
// controls disabled as the state asks.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/notifications/model/NotificationsModel.h"
#include "tests/features/notifications/NotificationsFake.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QQuickItem>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// The design module comes with the view fixture.
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_NotificationsPlugin)

namespace pindrel::test {
namespace {

// A test routes its engine reply first and then calls load(), since the page reads the settings as
// soon as it has its handle. The fixture is declared last and so is destroyed first, while the
// engine, handle and host given to the page still exist.
class NotificationsView : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so accessibility is already on when a page is
    // built.
    static void SetUpTestSuite() { AccessibleTree::activate(); }

    RouteEngine engine;
    // Made from the engine above, so the two declarations can't trade places.
    EngineHandle handle{engine.client()};
    ScreenHost host;
    WarningRecorder recorder;
    QmlFixture fixture;

    // Returns the page once its first read has ended, well or badly, or null if the page could not
    // be loaded. The wait accepts an error text as well, because a failed read never sets
    // loaded().
    QQuickItem* load(int width = 1184)
    {
        // Set before the page is created, so the page starts with reduced motion already in force.
        fixture.theme().setReduceMotion(true);
        QQuickItem* page = fixture.loadPage("Pindrel.Notifications", "NotificationsPage", QSize(width, 900), &handle,
                                            QStringLiteral("team a"), &host);
        if (page) {
            EXPECT_TRUE(waitUntil([&] { return modelOf(page)->loaded() || !modelOf(page)->errorText().isEmpty(); }));
        }
        return page;
    }
    static NotificationsModel* modelOf(QQuickItem* page)
    {
        // value() gives null when the property is missing or holds another type, and load() calls
        // through the result, so the page has to expose its model under this name.
        return page->property("model").value<NotificationsModel*>();
    }
    // Gives the first descendant with this objectName, or null. The names are a contract with the
    // QML: renaming one there means renaming it in these tests.
    static QQuickItem* find(QQuickItem* page, const QString& name)
    {
        for (QQuickItem* item : descendants(page))
            if (item->objectName() == name)
                return item;
        return nullptr;
    }
    void expectNoWarnings() const
    {
        // The recorder is created before the page is loaded and this check comes last in each
        // test, so warnings from loading and from both renders count.
        EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
    }
};

TEST_F(NotificationsView, ProvedAtEveryWidth)
{
    NotificationSettings s = settings();
    s.testedAt = someTime(0);
    routeRead(engine, s);
    QQuickItem* page = load();
    ASSERT_NE(page, nullptr);
    // One page is resized through the three widths instead of being loaded for each, so the layout
    // also has to follow a change of size.
    for (int width : {844, 1184, 1664}) {
        fixture.window().resize(width, 900);
        page->setSize(QSizeF(width, 900));
        fixture.saveInBothLooks(QStringLiteral("notifications-proved-%1").arg(width));
    }
    EXPECT_TRUE(find(page, "sendTest")->isEnabled());
    // isVisible() on an item also takes in its ancestors, so a hidden parent would fail this check
    // too.
    EXPECT_TRUE(find(page, "proofLine")->isVisible());
    EXPECT_FALSE(find(page, "deliveryLine")->isVisible());
    // Taken after the loop, so it describes the page at its last width, 1664.
    const AccessibleTree tree(fixture.window());
    for (const char* name : {"Send Test", "Save", "Comparisons", "Reconciliations", "Snapshots", "Change Capture",
                             "Schedules", "Only problems", "Everything"})
        EXPECT_GE(tree.count(QString::fromUtf8(name)), 1) << name << "\n" << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::CheckBox, QStringLiteral("Send notifications about this project")))
        << tree.dump();
    // Any number of kinds can be picked, so they read as check boxes; the timing is one of two.
    for (const char* kind : {"Comparisons", "Reconciliations", "Snapshots", "Change Capture", "Schedules"})
        EXPECT_TRUE(tree.contains(QAccessible::CheckBox, QString::fromUtf8(kind))) << kind << "\n" << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::RadioButton, QStringLiteral("Only problems")));
    expectNoWarnings();
}

TEST_F(NotificationsView, OffDimsTheKindsAndDisablesTheTimingCards)
{
    NotificationSettings s = settings();
    s.enabled = false;
    s.sendWhen = "always";
    routeRead(engine, s);
    QQuickItem* page = load();
    // isEnabled() is the effective state, so a disabled grid disables the items inside it as well.
    EXPECT_FALSE(find(page, "eventGrid")->isEnabled());
    // Checked apart from the enabled state, because disabling an item in QML does not dim it by
    // itself.
    EXPECT_DOUBLE_EQ(find(page, "eventGrid")->opacity(), 0.5);
    EXPECT_FALSE(find(page, "everything")->isEnabled());
    // The switch has to stay usable, or notifications could not be turned on again from here.
    EXPECT_TRUE(find(page, "enabledToggle")->isEnabled());
    fixture.saveInBothLooks(QStringLiteral("notifications-off"));
    expectNoWarnings();
}

TEST_F(NotificationsView, TheTrayProgramNotRunningDisablesSendTestOnly)
{
    routeRead(engine, settings(false));
    QQuickItem* page = load();
    EXPECT_FALSE(find(page, "sendTest")->isEnabled());
    EXPECT_TRUE(find(page, "save")->isEnabled());
    // The reverse of the proved state, where proofLine shows and deliveryLine is hidden.
    EXPECT_TRUE(find(page, "deliveryLine")->isVisible());
    EXPECT_FALSE(find(page, "proofLine")->isVisible());
    fixture.saveInBothLooks(QStringLiteral("notifications-not-running"));
    expectNoWarnings();
}

TEST_F(NotificationsView, DeniedOffersTheSettingsAndNotDeterminedWarns)
{
    routeRead(engine, settings(true, "denied"));
    QQuickItem* page = load();
    EXPECT_TRUE(find(page, "openSettings")->isVisible());
    EXPECT_FALSE(find(page, "proofLine")->isVisible());
    fixture.saveInBothLooks(QStringLiteral("notifications-denied"));

    // Replaces the denied reply before the second load(), so the new page reads the new state.
    routeRead(engine, settings(true, "not_determined"));
    page = load();
    EXPECT_TRUE(find(page, "deliveryLine")->isVisible());
    // Here both lines show together: an undecided permission adds its warning without hiding the
    // proof.
    EXPECT_TRUE(find(page, "proofLine")->isVisible());
    fixture.saveInBothLooks(QStringLiteral("notifications-not-determined"));
    expectNoWarnings();
}

TEST_F(NotificationsView, AFailedFirstReadShowsOnlyTheHeaderAndTheError)
{
    // The first read ends in an error, so load() returns on the error text and the page never has
    // settings to show.
    engine.route("GET /v1/notifications", 404, rejection("project_not_found", "No project has the id team a."));
    QQuickItem* page = load();
    EXPECT_TRUE(find(page, "errorLine")->isVisible());
    EXPECT_FALSE(find(page, "save")->isEnabled());
    EXPECT_FALSE(find(page, "sendTest")->isEnabled());
    EXPECT_FALSE(find(page, "deliveryLine")->isVisible());
    fixture.saveInBothLooks(QStringLiteral("notifications-failed"));
    expectNoWarnings();
}

} // namespace
} // namespace pindrel::test
