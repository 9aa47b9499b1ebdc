// What the shared controls do: the support link and the window's problem reporter, button states, the
// option card, the icon button, the progress bar's fill, the panel's header and the status dot's frame.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/ViewTesting.h"

#include "design/env/Environment.h"
#include "design/icons/Symbols.h"
#include "design/env/ProblemReporter.h"

#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Puts three import lines in front of a QML body, so a test writes only its root object. RowPieces
// inserts one more import by replacing "import QtQuick\n"; that text matches just the first line,
// since the Layouts line goes on with a dot.
QByteArray view(const QByteArray& body) { return "import QtQuick\nimport QtQuick.Layouts\nimport Pindrel.Design\n" + body; }

/// Moves the pointer to `at`; the first move into a window only enters it, so it moves in two steps.
void pointTo(QQuickWindow& window, QPoint at)
{
    QTest::mouseMove(&window, at + QPoint(1, 1));
    QTest::mouseMove(&window, at);
}

// Searches the whole QObject tree below `root` by objectName and gives null when nothing matches.
// Many tests use the result without a check, so renaming an objectName in a control's QML crashes
// them rather than failing an expectation.
QQuickItem* namedChild(QQuickItem* root, const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); }

} // namespace

// Measures the callout once without its link, then shows the link and hides it again by changing
// one condition at a time, comparing each height with that first one.
TEST(CalloutView, SupportLinkOnlyForReportableErrorsWithAReporterAndLeavesNoGap)
{
    // The lambda writes into `reported` and the items point at `reporter`, so both are declared
    // before the fixture: locals are destroyed in reverse order, and the QML objects go first.
    QStringList reported;
    ProblemReporter reporter([&](const QString& text) { reported << text; });
    QmlFixture fixture;
    // The reporter is attached to the inner Item and not to the Callout, so the link appears only
    // if the callout inherits the value from its parent. The markup in the text is there to show
    // that the report carries the string as it was given.
    const QByteArray qml = view(R"(
Item {
    property var reporter: null
    property int role: StatusRole.Danger
    property bool reportable: true
    property alias callout: callout
    Item {
        Environment.problemReporter: parent.reporter
        Callout { id: callout; width: 400; role: parent.parent.role; reportable: parent.parent.reportable
                  text: "Connection refused: <b>orders</b>" }
    }
}
)");
    QQuickItem* root = fixture.load(qml, {400, 200});
    ASSERT_NE(root, nullptr);
    auto* callout = root->property("callout").value<QQuickItem*>();
    QQuickItem* link = namedChild(callout, "supportLink");
    // The baseline for every later height: nothing is installed yet, so this is the callout
    // without its link.
    const double bare = callout->implicitHeight();
    EXPECT_FALSE(link->isVisible()) << "no reporter installed";

    root->setProperty("reporter", QVariant::fromValue(&reporter));
    // Draws a frame so that the layout has settled before the new height is read.
    fixture.grab();
    ASSERT_TRUE(link->isVisible()) << "the link appears once the environment carries a reporter";
    EXPECT_GT(callout->implicitHeight(), bare);

    struct Case {
        int role;
        bool reportable;
    };
    // The reporter stays installed here, so only the role or the flag can hide the link: the first
    // two cases fail on the role alone, the last on the flag alone.
    for (const Case c : {Case{int(StatusRole::warn), true}, Case{int(StatusRole::info), true},
                         Case{int(StatusRole::danger), false}}) {
        root->setProperty("role", c.role);
        root->setProperty("reportable", c.reportable);
        fixture.grab();
        EXPECT_FALSE(link->isVisible()) << c.role << ' ' << c.reportable;
        EXPECT_DOUBLE_EQ(callout->implicitHeight(), bare) << "a hidden link takes no space";
    }
    root->setProperty("role", int(StatusRole::danger));
    root->setProperty("reportable", true);
    ASSERT_TRUE(link->isVisible());
    // Emits the button's signal directly, with no pointer involved. The connected handler runs
    // within the call, so `reported` can be read on the next line; comparing it with a one-entry
    // list also catches a report sent twice.
    QMetaObject::invokeMethod(link, "clicked");
    EXPECT_EQ(reported, QStringList{"Connection refused: <b>orders</b>"});
    EXPECT_EQ(link->property("text").toString(), "Contact support");
}

// Installs the reporter on the window after the callout has been loaded, then takes it away, so
// the inherited value must follow changes in both directions and not just be read at creation.
TEST(CalloutView, AReporterSetOnTheWindowReachesEveryItemInIt)
{
    int reports = 0;
    ProblemReporter reporter([&](const QString&) { ++reports; });
    QmlFixture fixture;
    QQuickItem* callout = fixture.load(view("Callout { role: StatusRole.Danger; text: \"x\" }\n"), {300, 80});
    ASSERT_NE(callout, nullptr);
    EXPECT_FALSE(namedChild(callout, "supportLink")->isVisible());
    // The `true` creates the attached object if the window has none yet; without it the call could
    // return null and the next line would crash.
    QObject* attached = qmlAttachedPropertiesObject<Environment>(&fixture.window(), true);
    attached->setProperty("problemReporter", QVariant::fromValue(&reporter));
    EXPECT_TRUE(namedChild(callout, "supportLink")->isVisible());
    attached->setProperty("problemReporter", QVariant::fromValue<ProblemReporter*>(nullptr));
    EXPECT_FALSE(namedChild(callout, "supportLink")->isVisible());
}

// `systemImage` is what the caller gives and `symbol` is what the callout settles on. The role
// stays Warn throughout, so the second check shows that the given name overrides the role's own.
TEST(CalloutView, DefaultSymbolByRoleAndAGivenOneAlwaysWins)
{
    QmlFixture fixture;
    QQuickItem* callout = fixture.load(view("Callout { role: StatusRole.Warn; text: \"x\" }\n"), {300, 80});
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->property("symbol").toString(), "exclamationmark.triangle.fill");
    callout->setProperty("systemImage", "bell");
    EXPECT_EQ(callout->property("symbol").toString(), "bell");
}

TEST(ButtonViews, OpacityAndHeightByState)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(view(R"(
Row {
    property alias primary: primary
    property alias secondary: secondary
    PrimaryButton { id: primary; text: "Start" }
    SecondaryButton { id: secondary; text: "Cancel"; systemImage: "power" }
}
)"),
                                    {400, 60});
    ASSERT_NE(root, nullptr);
    // The opacities are read right after one drawn frame, so a running fade would give a value in
    // between. Motion is reduced before the first state is set.
    fixture.theme().setReduceMotion(true);
    auto* primary = root->property("primary").value<QQuickItem*>();
    auto* secondary = root->property("secondary").value<QQuickItem*>();
    struct Case {
        bool enabled;
        bool down;
        double primaryOpacity;
        double secondaryOpacity;
    };
    // Pressing dims only the primary button. The last case fixes the precedence: a button that is
    // both disabled and down is at 0.45, not at 0.45 * 0.9 = 0.405.
    for (const Case c : {Case{true, false, 1.0, 1.0}, Case{true, true, 0.9, 1.0}, Case{false, false, 0.45, 0.45},
                         Case{false, true, 0.45, 0.45}}) {
        for (QQuickItem* b : {primary, secondary}) {
            b->setEnabled(c.enabled);
            // `down` is written as a property because a pointer could not bring a disabled button
            // into the pressed state that the last case needs.
            b->setProperty("down", c.down);
        }
        fixture.grab();
        EXPECT_NEAR(primary->opacity(), c.primaryOpacity, 1e-6) << c.enabled << c.down;
        EXPECT_NEAR(secondary->opacity(), c.secondaryOpacity, 1e-6) << c.enabled << c.down;
    }
    EXPECT_DOUBLE_EQ(primary->height(), 32);
    EXPECT_DOUBLE_EQ(secondary->height(), 32);
}

// Draws a live button and a disabled copy 100 points below it on a plain panel colour, works out
// from each live pixel what the faded one should be, and compares the two. The vertical offset in
// the QML and the one in the sampling loop must stay equal.
TEST(ButtonViews, DisabledPrimaryFadesAsOneIntoWhatIsBehindIt)
{
    // Disabled, the control is the live one at 0.45 over its background, glow and label included: the
    // label must not stay bright on a see-through plate, nor the glow light the plate from below.
    QmlFixture fixture;
    QQuickItem* root = fixture.load(view(R"(
Rectangle {
    color: Theme.palette.panel
    property alias live: live
    PrimaryButton { id: live; x: 40; y: 40; text: "Validate Connection"; systemImage: "arrow.right" }
    PrimaryButton { x: 40; y: 140; text: "Validate Connection"; systemImage: "arrow.right"; enabled: false }
}
)"),
                                    {320, 240});
    ASSERT_NE(root, nullptr);
    fixture.theme().setReduceMotion(true);
    fixture.window().show();
    struct Look {
        Accent accent;
        AppearancePreference appearance;
    };
    // Each change of look must reach the faded picture too; amber draws dark text on its fill in dark.
    for (const Look look : {Look{Accent::violet, AppearancePreference::light}, Look{Accent::amber, AppearancePreference::dark},
                            Look{Accent::violet, AppearancePreference::dark}}) {
        const std::string name = (rawValue(look.accent) + '-' + rawValue(look.appearance)).toStdString();
        // With no ambience, the panel colour can stand for everything behind the buttons, which
        // the blend below depends on.
        fixture.theme().setSelection({look.accent, look.appearance, Ambience::none});
        // The right end of the sampled area: the button's x of 40, its width, and 24 points for
        // the glow. The same 24 gives the start at 40 - 24 = 16 on both axes. The width comes from
        // the laid-out button, as it depends on the label.
        const int right = 40 + int(root->property("live").value<QQuickItem*>()->width()) + 24;
        const QImage image = fixture.grab().convertToFormat(QImage::Format_RGB32);
        const double dpr = image.devicePixelRatio();
        const QColor behind = fixture.theme().palette().panel;
        int worst = 0;
        double total = 0;
        int samples = 0;
        // The button and the reach of its glow; the disabled one is 100 points lower.
        for (int y = 16; y < 40 + 32 + 24; ++y)
            for (int x = 16; x < right; ++x) {
                // The loops count in points and the image in device pixels, hence the factor. At a
                // ratio of 2 one pixel in each two-by-two block is looked at.
                const QColor on = image.pixelColor(int(x * dpr), int(y * dpr));
                const QColor off = image.pixelColor(int(x * dpr), int((y + 100) * dpr));
                for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
                    // Ordinary blending of one channel at 0.45 opacity. A live value of 200 over a
                    // background of 100 must come out as 90 + 55 = 145.
                    const int faded = int(std::lround(0.45 * (on.*channel)() + 0.55 * (behind.*channel)()));
                    const int miss = std::abs((off.*channel)() - faded);
                    worst = std::max(worst, miss);
                    total += miss;
                    ++samples;
                }
            }
        // Glyph edges are smoothed a little differently in a layer: a small miss there is no fault.
        EXPECT_LE(worst, 30) << name;
        // The average catches what the loose limit above lets through: a fade that is one level
        // off everywhere has a worst miss of 1 but an average of 1 as well, and fails here.
        EXPECT_LE(total / samples, 0.5) << name;
    }
}

// Follows one button through hover, click and leaving, then looks it up in the accessibility tree
// by its `help` text, the only wording that an icon-only button has.
TEST(IconButtonView, SquareHoverPlateAndItsToolTipAsName)
{
    AccessibleTree::activate();
    QmlFixture fixture;
    QQuickItem* root = fixture.load(
        view("Item { property int clicks: 0\n IconButton { x: 10; y: 10; systemImage: \"trash\"; help: \"Delete this connection\"; onClicked: parent.clicks++ } }\n"),
        {120, 120});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QQuickItem* button = root->childItems().front();
    EXPECT_DOUBLE_EQ(button->width(), 22);
    EXPECT_DOUBLE_EQ(button->height(), 22);
    EXPECT_FALSE(button->property("hovering").toBool());
    // The middle of the button: it starts at 10 and is 22 wide, so 10 + 11 = 21 on both axes. The
    // later point, 55, is well past its far edge at 32.
    pointTo(fixture.window(), QPoint(21, 21));
    EXPECT_TRUE(button->property("hovering").toBool());
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(21, 21));
    EXPECT_EQ(root->property("clicks").toInt(), 1);
    QTest::mouseMove(&fixture.window(), QPoint(55, 55));
    EXPECT_FALSE(button->property("hovering").toBool());
    const AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Delete this connection")) << tree.dump();
}

// A long list repeats its rows' pieces hundreds of times: what only focus, hover or a halo shows is made when
// it is first shown, and then works as before.
TEST(RowPieces, MakeFocusRingsTipsAndHalosOnlyWhenShown)
{
    QmlFixture fixture;
    // The extra import goes in before Pindrel.Design, so where both modules have a type of the
    // same name the design module's still wins. The `tip` property exposes the tool tip that all
    // items of the engine share, so the test can watch it without searching for it.
    QQuickItem* root = fixture.load(view(R"(
Row {
    readonly property QtObject tip: ToolTip.toolTip
    IconButton { systemImage: "trash"; help: "Delete this run" }
    StatusPill { title: "Succeeded"; role: StatusRole.Ok }
    StatusDot { size: 8 }
}
)").replace("import QtQuick\n", "import QtQuick\nimport QtQuick.Controls\n"), {240, 40});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    fixture.grab();
    // The row itself holds the probe of the shared tip: only its pieces count.
    const auto pieces = [&] {
        // The list is built anew on each call, so the same check can be made before and after a
        // piece is shown.
        QStringList types;
        for (QQuickItem* piece : root->childItems())
            types << objectsMade(piece);
        return types;
    };
    const auto made = [&](const char* type) { return int(pieces().count(QString::fromLatin1(type))); };
    for (const char* type : {"FocusRing", "StatusDotHalo", "QQuickToolTipAttached"})
        EXPECT_EQ(made(type), 0) << type << " made ahead of use: " << pieces().join(u' ').toStdString();
    QQuickItem* pill = root->childItems().at(1);
    // The pill's symbol is the child drawn in the symbol font.
    const auto symbolOf = [&] {
        // Looks at the pill's direct children only, and knows the symbol by its font family
        // because it has no objectName to go by here. The cast on the closing null gives both
        // returns one type, without which the lambda's return type could not be deduced.
        for (QQuickItem* item : pill->childItems())
            if (item->property("font").value<QFont>().family() == symbolFontFamily())
                return item;
        return static_cast<QQuickItem*>(nullptr);
    };
    EXPECT_EQ(symbolOf(), nullptr) << "a pill without a symbol made one";

    QQuickItem* button = root->childItems().at(0);
    // Focus is given with the reason that the Tab key would give, since a ring is meant for
    // keyboard focus. A plain call without a reason might not bring it up.
    button->forceActiveFocus(Qt::TabFocusReason);
    fixture.grab();
    ASSERT_EQ(made("FocusRing"), 1);
    const auto ring = [&] {
        // The engine adds a suffix to the class name of a type written in QML, as in
        // FocusRing_QMLTYPE_12, so only the start of the name can be compared.
        for (QQuickItem* item : descendants(button))
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("FocusRing")))
                return item;
        return static_cast<QQuickItem*>(nullptr);
    };
    EXPECT_TRUE(ring()->isVisible());
    EXPECT_DOUBLE_EQ(ring()->width(), button->width());

    QObject* tip = root->property("tip").value<QObject*>();
    ASSERT_NE(tip, nullptr);
    pointTo(fixture.window(), QPoint(11, 11));
    // A tool tip may come and go with a delay, so both changes are waited for instead of being
    // read at once.
    ASSERT_TRUE(waitUntil([&] { return tip->property("visible").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("Delete this run"));
    QTest::mouseMove(&fixture.window(), QPoint(230, 30));
    EXPECT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));

    root->childItems().at(2)->setProperty("haloed", true);
    fixture.grab();
    EXPECT_EQ(made("StatusDotHalo"), 1);

    // The pill writes its symbol's glyph and colour itself: a bare Text, with no bindings of its own to
    // evaluate in every row of a list.
    pill->setProperty("systemImage", QStringLiteral("exclamationmark.triangle.fill"));
    // The role is still Ok from the QML above, which is why the colour is compared with the
    // palette's `ok`.
    fixture.grab();
    QQuickItem* symbol = symbolOf();
    ASSERT_NE(symbol, nullptr);
    // An exact class name: a symbol component written in QML would carry its own type name here,
    // so this holds the pill to a plain Text.
    EXPECT_STREQ(symbol->metaObject()->className(), "QQuickText");
    EXPECT_TRUE(symbol->isVisible());
    EXPECT_EQ(symbol->property("text").toString(), Symbols().glyph(QStringLiteral("exclamationmark.triangle.fill")));
    EXPECT_EQ(symbol->property("color").value<QColor>(), fixture.theme().palette().ok.solid);
    EXPECT_TRUE(symbol->property("font").value<QFont>().bold());

    pill->setProperty("systemImage", QStringLiteral("checkmark.circle.fill"));
    pill->setProperty("role", int(StatusRole::warn));
    // Glyph, role and appearance all change before the next frame, and the palette is read afresh
    // below. As the pill writes these values itself, a change it fails to listen for would leave
    // the old one standing.
    fixture.theme().setSelection({Accent::violet, AppearancePreference::dark, Ambience::none});
    fixture.grab();
    EXPECT_EQ(symbolOf(), symbol) << "the symbol is made once";
    EXPECT_EQ(symbol->property("text").toString(), Symbols().glyph(QStringLiteral("checkmark.circle.fill")));
    EXPECT_EQ(symbol->property("color").value<QColor>(), fixture.theme().palette().warn.solid);

    // Clearing the name hides the symbol but must not destroy it, as the pointer taken earlier is
    // used again below.
    pill->setProperty("systemImage", QString());
    fixture.grab();
    EXPECT_FALSE(symbol->isVisible());
}

// Reads the card's colours at rest, under the pointer and selected, then clicks three places. The
// pointer is still over the card when it is selected, so the third pair of colours also shows that
// selection wins over hover.
TEST(SelectableCardView, ColoursByStateAndAClickAnywhereRunsTheAction)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(
        view("Item { property int clicks: 0\n SelectableCard { width: 300; title: \"Whole database\"; subtitle: \"Every table\"; onClicked: parent.clicks++ } }\n"),
        {320, 120});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QQuickItem* card = root->childItems().front();
    const Palette p = fixture.theme().palette();
    EXPECT_EQ(card->property("fill").value<QColor>(), p.panelSunken);
    EXPECT_EQ(card->property("edge").value<QColor>(), p.hairline);
    pointTo(fixture.window(), QPoint(290, 10));
    EXPECT_EQ(card->property("fill").value<QColor>(), p.panelRaised);
    EXPECT_EQ(card->property("edge").value<QColor>(), p.border);
    card->setProperty("isSelected", true);
    EXPECT_EQ(card->property("fill").value<QColor>(), p.accentSoft);
    EXPECT_EQ(card->property("edge").value<QColor>(), withOpacity(p.accent.base, 0.9));
    // Margin, title and background all take the click.
    for (QPoint at : {QPoint(3, 3), QPoint(40, 18), QPoint(290, card->height() - 3)})
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, at);
    // Exactly three: a click that reached both the card and something inside it, and ran the
    // action twice, would fail just like one that was lost.
    EXPECT_EQ(root->property("clicks").toInt(), 3);
}

TEST(ProgressBarView, FillFollowsTheClampedFractionAndTheBarsWidth)
{
    QmlFixture fixture;
    QQuickItem* bar = fixture.load(view("ProgressBar { }\n"), {300, 8});
    ASSERT_NE(bar, nullptr);
    QQuickItem* fill = namedChild(bar, "fill");
    struct Case {
        QVariant fraction;
        double width;
        bool visible;
    };
    // The bar is 300 wide. A fraction of 0.001 would give 0.3 and is raised to the least width of
    // 4, while 1.7 is held at the full 300. Infinity counts as no progress, like NaN, and is not
    // clamped to a full bar.
    const Case cases[] = {{-0.5, 0, false}, {0.0, 0, false}, {0.001, 4, true}, {0.5, 150, true},
                          {1.7, 300, true}, {qQNaN(), 0, false}, {qInf(), 0, false}};
    for (const Case& c : cases) {
        bar->setProperty("fraction", c.fraction);
        EXPECT_DOUBLE_EQ(fill->width(), c.width) << c.fraction.toDouble();
        EXPECT_EQ(fill->isVisible(), c.visible) << c.fraction.toDouble();
        EXPECT_EQ(namedChild(bar, "glow")->isVisible(), c.visible);
    }
    bar->setProperty("fraction", 0.5);
    // Only the width changes here, so the fill must be bound to it as well as to the fraction: 0.5
    // * 200 = 100.
    bar->setWidth(200);
    EXPECT_DOUBLE_EQ(fill->width(), 100);
    EXPECT_DOUBLE_EQ(bar->height(), 8);
}

// One panel is changed step by step, so each expectation builds on the settings before it: density
// 1 and no padding are still in force when the icon brings the header in.
TEST(PanelView, HeaderOnlyWithTitleOrIconAndPaddingByDensity)
{
    QmlFixture fixture;
    // A subtitle alone is given on purpose: it must not be enough to bring up a header.
    QQuickItem* panel = fixture.load(view("Panel { subtitle: \"Alone\"; Rectangle { objectName: \"content\"; implicitWidth: 40; implicitHeight: 20 } }\n"),
                                     {300, 200});
    ASSERT_NE(panel, nullptr);
    fixture.grab();
    QQuickItem* content = namedChild(panel, "content");
    EXPECT_FALSE(panel->property("hasHeader").toBool());
    EXPECT_DOUBLE_EQ(content->mapToItem(panel, QPointF()).y(), 16) << "content starts at the top, inset";
    EXPECT_DOUBLE_EQ(panel->implicitHeight(), 20 + 2 * 16);
    panel->setProperty("density", 1);
    EXPECT_DOUBLE_EQ(panel->property("padding").toDouble(), 12);
    EXPECT_DOUBLE_EQ(panel->property("headerInset").toDouble(), 8);
    // Without padding only the content's own 20 points are left. This also keeps the header sum
    // below free of a padding term.
    panel->setProperty("padded", false);
    fixture.grab();
    EXPECT_DOUBLE_EQ(panel->implicitHeight(), 20);
    panel->setProperty("systemImage", "gearshape");
    fixture.grab();
    EXPECT_TRUE(panel->property("hasHeader").toBool());
    // Inset, icon row, inset, divider and content: 8 + 26 + 8 + 1 + 20 = 63.
    EXPECT_DOUBLE_EQ(panel->implicitHeight(), 8 + 26 + 8 + 1 + 20) << "icon row, its insets, the divider";
}

// A panel without a title or an icon makes none of its header: no icon tile, no title texts, no row for them;
// its accessory shows only in a header, at the trailing edge.
TEST(PanelView, HeaderPartsAreMadeOnlyForATitleOrAnIcon)
{
    QmlFixture fixture;
    QQuickItem* panel = fixture.load(view("Panel { subtitle: \"Alone\"\n"
                                          "        accessory: Rectangle { objectName: \"accessory\"; implicitWidth: 30; implicitHeight: 12 }\n"
                                          "        Rectangle { implicitWidth: 40; implicitHeight: 20 } }\n"),
                                     {300, 200});
    ASSERT_NE(panel, nullptr);
    fixture.grab();
    // `inherits` also accepts types derived from the named class, so a QML component based on Text
    // is counted too. A comparison of class names would miss it.
    const auto madeOf = [&](const char* type) {
        const QList<QQuickItem*> items = descendants(panel);
        return std::count_if(items.begin(), items.end(), [&](const QQuickItem* item) { return item->inherits(type); });
    };
    EXPECT_EQ(madeOf("QQuickText"), 0) << objectsMade(panel).join(u' ').toStdString();
    EXPECT_EQ(madeOf("QQuickRowLayout"), 0);
    // The accessory is declared by the panel's user, so it exists from the start; without a header
    // it is merely hidden.
    QQuickItem* accessory = namedChild(panel, "accessory");
    ASSERT_NE(accessory, nullptr);
    EXPECT_FALSE(accessory->isVisible());

    panel->setProperty("title", "Endpoints");
    fixture.grab();
    EXPECT_NE(findVisibleText(panel, QStringLiteral("Endpoints")), nullptr);
    EXPECT_NE(findVisibleText(panel, QStringLiteral("Alone")), nullptr);
    EXPECT_TRUE(accessory->isVisible());
    // Maps the accessory's right edge into the panel. With a panel 300 wide and a padding of 16 it
    // has to lie at 284.
    const QPointF end = accessory->mapToItem(panel, QPointF(accessory->width(), 0));
    EXPECT_DOUBLE_EQ(end.x(), panel->width() - panel->property("padding").toDouble()) << "the accessory ends the header";

    // Without a title again the header goes, and the accessory with it, kept for the next one.
    panel->setProperty("title", "");
    fixture.grab();
    EXPECT_EQ(findVisibleText(panel, QStringLiteral("Endpoints")), nullptr);
    EXPECT_FALSE(accessory->isVisible());
    EXPECT_DOUBLE_EQ(panel->implicitHeight(), 20 + 2 * 16);
    panel->setProperty("systemImage", "gearshape");
    fixture.grab();
    EXPECT_TRUE(accessory->isVisible());
    // The earlier header had a title and no icon, so the icon tile is first needed here, and there
    // must be exactly one.
    EXPECT_EQ(objectsMade(panel).count(QStringLiteral("PanelIcon")), 1);
}

// Puts a dot with a halo next to a plain one in a Row without spacing: any space the halo claimed
// would push the second dot beyond x = 8.
TEST(StatusDotView, HaloTakesNoLayoutSpace)
{
    QmlFixture fixture;
    QQuickItem* row = fixture.load(view("Row { StatusDot { size: 8; haloed: true } StatusDot { size: 8 } }\n"), {40, 20});
    ASSERT_NE(row, nullptr);
    QQuickItem* haloed = row->childItems().at(0);
    EXPECT_DOUBLE_EQ(haloed->width(), 8);
    EXPECT_DOUBLE_EQ(row->childItems().at(1)->x(), 8);
    QQuickItem* halo = namedChild(haloed, "halo");
    EXPECT_TRUE(halo->isVisible());
    // The halo's size and blur follow the dot's: 8 * 2.4 = 19.2 and 8 * 0.6 = 4.8. The tolerance
    // allows for the rounding of these products.
    EXPECT_NEAR(halo->width(), 19.2, 1e-9);
    EXPECT_NEAR(halo->property("blur").toDouble(), 4.8, 1e-9);
    const QQuickItem* none = namedChild(row->childItems().at(1), "halo");
    // A dot without a halo may have no such item at all or a hidden one; either will do.
    EXPECT_TRUE(!none || !none->isVisible());
}

TEST(MetricStripView, TilesSpreadOverTheRowWithADividerBetweenEach)
{
    QmlFixture fixture;
    struct Case {
        int metrics;
        int dividers;
    };
    // There is one divider fewer than there are tiles, but none for an empty strip, where counting
    // down from zero would give -1.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
        QVariantList metrics;
        for (int i = 0; i < c.metrics; ++i)
            metrics << QVariantMap{{"value", QString::number(i * 1000)}, {"label", "rows"}};
        QQuickItem* strip = fixture.load(view("MetricStrip { }\n"), {600, 60}, {{"metrics", metrics}});
        ASSERT_NE(strip, nullptr);
        fixture.grab();
        // Goes exactly two levels down, from strip to cell to divider, and counts visible ones
        // only, since a cell may keep a divider that it does not show. Wrapping the cells in
        // another item would make this find nothing.
        QList<QQuickItem*> dividers;
        for (QQuickItem* cell : strip->childItems())
            for (QQuickItem* d : cell->childItems())
                if (d->objectName() == QLatin1String("divider") && d->isVisible())
                    dividers << d;
        EXPECT_EQ(dividers.size(), c.dividers) << c.metrics;
        for (QQuickItem* d : dividers) {
            EXPECT_DOUBLE_EQ(d->height(), 34);
            EXPECT_DOUBLE_EQ(d->width(), 1);
        }
        // A cell places its figure, caption and divider itself: no layout of its own.
        EXPECT_EQ(objectsMade(strip).count(QStringLiteral("QQuickColumnLayout")), 0) << c.metrics;
        EXPECT_EQ(objectsMade(strip).count(QStringLiteral("QQuickRowLayout")), 0) << c.metrics;
        // The count above is checked without stopping the test, so an empty list can get this far
        // and `front()` must be kept from it.
        if (c.metrics == 3 && !dividers.isEmpty()) {
            // The tiles take the spare width: the first divider stands far past its short figure.
            const double x = dividers.front()->mapToItem(strip, QPointF()).x();
            // An even split of 600 among three tiles is 200 each, while the first figure is just
            // "0". A divider that followed the text's width would stand far to the left of 100.
            EXPECT_GT(x, 100) << x;
        }
    }
}

TEST(ProgressBarView, ScreensImportingTheStandardControlsGetOurBar)
{
    WarningRecorder recorder;
    QmlFixture fixture;
    // Both modules offer a ProgressBar, and the one imported last is taken, so the import order
    // matters here; that is why the text is written out in full and not made by view(). `fraction`
    // and the "fill" child belong to our bar and not to the standard one.
    QQuickItem* bar = fixture.load("import QtQuick\nimport QtQuick.Controls\nimport Pindrel.Design\nProgressBar { fraction: 0.5 }\n",
                                   {300, 8});
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(namedChild(bar, "fill"), nullptr);
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}

// Steps `detail` through not given, empty and cleared again. The row has to tell an undefined
// value from an empty string, so a test for emptiness would not do in its QML.
TEST(CheckRowView, SymbolByRoleAndAnEmptyDetailStillShowsItsLine)
{
    QmlFixture fixture;
    QQuickItem* row = fixture.load(view("CheckRow { width: 300; title: \"Server reachable\"; role: StatusRole.Warn }\n"), {300, 60});
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(namedChild(row, "detail")->isVisible()) << "no detail given";
    row->setProperty("detail", QString());
    EXPECT_TRUE(namedChild(row, "detail")->isVisible()) << "an empty detail is still a line";
    // An invalid QVariant arrives in QML as undefined, which puts the property back to its state
    // before any detail was given.
    row->setProperty("detail", QVariant());
    EXPECT_FALSE(namedChild(row, "detail")->isVisible());
}

TEST(CalloutView, EachRoleKeepsItsHueOnTheTintedCanvasAndInAPanel)
{
    // A warning must read as amber wherever it lies; see-through amber over the accent-tinted light canvas
    // turns pink and reads as an error.
    QmlFixture fixture;
    // Shows the same six callouts twice, straight on the ambient background and inside a panel.
    // Each is named by its place and the number of its role, such as "canvas-" and the number, and
    // the lookup below builds the same names from the C++ enum.
    QQuickItem* root = fixture.load(view(R"(
Item {
    id: root
    property var roles: [StatusRole.Danger, StatusRole.Warn, StatusRole.Ok, StatusRole.Info, StatusRole.Neutral,
                         StatusRole.Accent]
    property string text: "Applying these differences deletes 12 rows from the target."
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    RowLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space7
        ColumnLayout {
            Layout.preferredWidth: 400
            Layout.alignment: Qt.AlignTop
            spacing: Theme.metrics.space5
            Repeater {
                model: roles
                Callout { required property int modelData; objectName: "canvas-" + modelData; role: modelData; text: root.text }
            }
        }
        Panel {
            Layout.preferredWidth: 400
            Layout.alignment: Qt.AlignTop
            title: "In a panel"
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                Repeater {
                    model: roles
                    Callout { required property int modelData; objectName: "panel-" + modelData; role: modelData; text: root.text }
                }
            }
        }
    }
}
)"),
                                    {900, 560});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    const auto hueOf = [&](const QImage& image, const QString& name) {
        QQuickItem* callout = nullptr;
        // Walks the items instead of using namedChild, since what a Repeater makes hangs in the
        // item tree but need not be a QObject descendant of the root.
        for (QQuickItem* item : descendants(root))
            if (item->objectName() == name)
                callout = item;
        // The lambda returns a number, so an ASSERT, which returns nothing, cannot be used here.
        // The failure is recorded and -1 returned, and the remaining looks are still checked.
        if (!callout) {
            ADD_FAILURE() << name.toStdString();
            return -1.0;
        }
        // A point of the fill clear of the icon, the text and the border.
        const QPointF at = callout->mapToScene(QPointF(callout->width() - 8, callout->height() / 2));
        const double dpr = image.devicePixelRatio();
        // hslHueF runs from 0 to 1, so this gives degrees. The conversion to double keeps the type
        // the same as that of the early return.
        return double(image.pixelColor(int(at.x() * dpr), int(at.y() * dpr)).hslHueF()) * 360;
    };
    for (Accent accent : {Accent::violet, Accent::blue, Accent::emerald, Accent::amber})
        for (AppearancePreference appearance : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({accent, appearance, Ambience::flare});
            const QImage image = fixture.grab();
            const QString look = rawValue(accent) + '-' + rawValue(appearance);
            saveRender(image, QStringLiteral("callouts-") + look);
            for (const char* where : {"canvas-", "panel-"}) {
                const double warn = hueOf(image, where + QString::number(int(StatusRole::warn)));
                const double danger = hueOf(image, where + QString::number(int(StatusRole::danger)));
                // The amber range of 20 to 50 degrees is demanded only in light; in dark the two
                // hues just have to stay apart.
                if (appearance == AppearancePreference::light) {
                    EXPECT_GE(warn, 20) << where << look.toStdString();
                    EXPECT_LE(warn, 50) << where << look.toStdString();
                }
                // Hue is a circle, so the shorter way round counts. With a warning at 35 and an
                // error at 355 the plain difference is 320, but they are only 360 - 320 = 40
                // degrees apart.
                const double apart = std::min(std::abs(warn - danger), 360 - std::abs(warn - danger));
                EXPECT_GE(apart, 20) << where << look.toStdString();
            }
        }
}
