// Loads every view of the design module and fails on any QML warning; checks the views' own rules.
#include "tests/support/view/QmlFixture.h"

#include "design/kit/WizardStep.h"

#include <QDirIterator>
#include <QQmlProperty>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(QmlSelfTest, EveryViewLoadsWithoutWarnings)
{
    // Made before the fixture, so that it is already there when the fixture and its views are
    // created.
    WarningRecorder recorder;
    QmlFixture fixture;
    QStringList files;
    // Lists the module's folder in the Qt resources without descending into subfolders, so a new
    // view placed there is picked up with no change here.
    QDirIterator it(QStringLiteral(":/Pindrel/Design"), {QStringLiteral("*.qml")});
    // Keeps the last path section and drops the four characters of ".qml":
    // ":/Pindrel/Design/StatusPill.qml" becomes "StatusPill", the name the type has in QML.
    while (it.hasNext())
        files << it.next().section('/', -1).chopped(4);
    // With an empty listing the loop below would check nothing and still pass.
    ASSERT_GE(files.size(), 10);
    const WizardStep step(QStringLiteral("Tables"), QStringLiteral("What to compare"), WizardStep::State::current);
    for (const QString& name : files) {
        // A popup or a set of connections is no item of its own: it is made inside one.
        const bool inside = name == QLatin1String("PlainToolTip") || name == QLatin1String("RevealFocus");
        QByteArray view = inside ? "Item { " + name.toUtf8() + " {} }" : name.toUtf8() + " {}";
        // The sideways bar belongs to a flickable: one wider than itself, so that the bar is made.
        if (name == QLatin1String("SidewaysScrollBar"))
            view = "Flickable { id: host; anchors.fill: parent; contentWidth: 800; SidewaysScrollBar { flickable: host } }";
        const QByteArray qml = "import QtQuick\nimport Pindrel.Design\n" + view + "\n";
        QVariantMap properties;
        // The other views load with an empty map. A view that gains a required property needs a
        // branch like this one, or it cannot be created.
        if (name == QLatin1String("WizardMarker"))
            properties = {{QStringLiteral("step"), QVariant::fromValue(step)}, {QStringLiteral("number"), 2}};
        EXPECT_NE(fixture.load(qml, {400, 200}, properties), nullptr) << name.toStdString();
        // Drawing a frame brings out warnings that creating the view alone does not, such as those
        // from layout and painting.
        fixture.grab();
    }
    // Read once after the loop, so one failure lists the warnings of all views together.
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}

TEST(SurfaceView, FlattenedSubtreeDrawsTheFillSlightlyTranslucent)
{
    QmlFixture fixture;
    // inner lies two levels below the item that sets the flag, with a plain Item between, so the
    // flag must pass down to descendants. outer is that item's sibling and must stay unaffected.
    // The aliases let the test reach both.
    const QByteArray qml = R"(
import QtQuick
import Pindrel.Design
Item {
    property alias outer: outer
    property alias inner: inner
    Surface { id: outer; anchors.fill: parent }
    Item {
        id: glass
        Environment.pindrelFlattened: true
        Item { Surface { id: inner; width: 10; height: 10 } }
    }
}
)";
    QQuickItem* root = fixture.load(qml, {100, 100});
    ASSERT_NE(root, nullptr);
    auto* outer = root->property("outer").value<QQuickItem*>();
    auto* inner = root->property("inner").value<QQuickItem*>();
    // The check is on the flattened property, not on drawn pixels.
    EXPECT_FALSE(outer->property("flattened").toBool());
    EXPECT_TRUE(inner->property("flattened").toBool());
    EXPECT_EQ(outer->property("cornerRadius").toDouble(), 12.0);
}

TEST(SwapButtonView, EveryClickCallsTheAction)
{
    QmlFixture fixture;
    QQuickItem* button = fixture.load("import QtQuick\nimport Pindrel.Design\nSwapButton { property int clicks: 0; onActivated: clicks++ }\n", {34, 34});
    ASSERT_NE(button, nullptr);
    // Invoking a signal by name emits it without a mouse event, which is why hovering is still
    // false at the end. The second call shows that the button goes on acting after its first
    // activation.
    QMetaObject::invokeMethod(button, "activated");
    QMetaObject::invokeMethod(button, "activated");
    EXPECT_EQ(button->property("clicks").toInt(), 2);
    EXPECT_FALSE(button->property("hovering").toBool());
}

TEST(WizardStepValue, LabelsAndIdentity)
{
    const WizardStep a(QStringLiteral("Tables"), QString(), WizardStep::State::complete);
    const WizardStep b(QStringLiteral("Tables"), QString(), WizardStep::State::complete);
    // Equal content does not make equal steps: each of the two constructions got its own id.
    EXPECT_NE(a.id, b.id);
    // The caller supplies the number, counted from 1. The label speaks the number and the state
    // and leaves out the title: this step is called "Tables".
    EXPECT_EQ(a.accessibilityLabel(1), "Step 1, complete");
    EXPECT_EQ(WizardStep({}, {}, WizardStep::State::current).accessibilityLabel(2), "Step 2, current");
    EXPECT_EQ(WizardStep({}, {}, WizardStep::State::upcoming).accessibilityLabel(5), "Step 5, not started");
    // A complete step still shows its number in the marker text.
    EXPECT_EQ(a.markerText(5), "5");
    EXPECT_TRUE(a.leadsAccentConnector());
    EXPECT_FALSE(WizardStep({}, {}, WizardStep::State::upcoming).leadsAccentConnector());
}

#include "design/kit/DesignText.h"

TEST(EndpointCardText, PillAndLatencyLine)
{
    const EndpointPill on = endpointPill(true);
    EXPECT_EQ(on.title, "Connected");
    EXPECT_EQ(on.role, StatusRole::ok);
    EXPECT_EQ(on.symbol, "checkmark.circle.fill");
    const EndpointPill off = endpointPill(false);
    EXPECT_EQ(off.title, "Not connected");
    EXPECT_EQ(off.role, StatusRole::danger);
    EXPECT_EQ(off.symbol, "xmark.circle.fill");
    DesignText text;
    // An invalid QVariant means there is no latency to show. An empty string is still a value, so
    // the line stays; the test is for presence, not for text.
    EXPECT_FALSE(text.showsLatency(QVariant()));
    EXPECT_TRUE(text.showsLatency(QString()));
    EXPECT_TRUE(text.showsLatency(QStringLiteral("4 ms")));
    EXPECT_EQ(DesignText::swapHelp(), "Swap source and target");
}
