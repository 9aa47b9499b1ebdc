// Draws every shared view offscreen, for every accent in light and dark and every ambience, and leaves the
// pictures under <build>/design-renders so that they can be looked at.
#include "tests/support/view/QmlFixture.h"

#include "design/kit/WizardStep.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

constexpr double fixedTime = 851'234'567.0;

// One page holding the shared views side by side. The steps property starts as an empty list and
// is filled by galleryProperties() at load time, while the other contents are written in place.
// The two endpoint cards show the connected and the unconnected form, and the pills show three
// roles, one of them with an icon. The fixed time holds the backdrop still, so pictures from
// different runs can be compared.
const QByteArray viewGallery = R"(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design

Item {
    id: root
    property var steps: []
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space8
        spacing: Theme.metrics.space7
        Text {
            text: "New Comparison"
            font: Theme.type.title
            color: Theme.palette.textPrimary
            textFormat: Text.PlainText
        }
        WizardRail { Layout.fillWidth: true; steps: root.steps }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            EndpointCard {
                Layout.fillWidth: true
                role: "source"
                dsn: "postgres://app@db-primary:5432/orders"
                engine: "PostgreSQL 16"
                host: "db-primary.internal"
                isConnected: true
                latency: "4 ms"
            }
            SwapButton { Layout.alignment: Qt.AlignVCenter }
            EndpointCard {
                Layout.fillWidth: true
                role: "target"
                dsn: "mysql://sync@replica-2:3306/orders"
                engine: "MySQL 8.0"
                host: "replica-2.internal"
                isConnected: false
            }
        }
        RowLayout {
            spacing: Theme.metrics.space5
            Item {
                implicitWidth: 300; implicitHeight: 90
                Surface { anchors.fill: parent; level: SurfaceLevel.Raised }
                Column {
                    anchors.fill: parent; anchors.margins: Theme.metrics.space6
                    spacing: Theme.metrics.space3
                    Eyebrow { text: "Throughput" }
                    Text { text: "1,284 rows/s"; font: Theme.type.numericLarge; color: Theme.palette.textPrimary }
                }
            }
            Item {
                implicitWidth: 260; implicitHeight: 34
                FloatingGlass { anchors.fill: parent; radius: 15 }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.metrics.space5; spacing: Theme.metrics.space4
                    SymbolIcon { name: "magnifyingglass"; size: 11; color: Theme.palette.textTertiary }
                    Text { text: "Search"; font: Theme.type.body; color: Theme.palette.textTertiary }
                }
            }
            StatusPill { title: "Running"; role: StatusRole.Ok }
            StatusPill { title: "Drift"; role: StatusRole.Warn; systemImage: "exclamationmark.triangle.fill" }
            StatusPill { title: "Accent"; role: StatusRole.Accent }
        }
        Item { Layout.fillHeight: true }
    }
}
)";

// Covers each of the three step states: one complete, one current and two upcoming. The key has to
// match the steps property of the gallery's root item.
QVariantMap galleryProperties()
{
    const std::vector<WizardStep> steps{
        {QStringLiteral("Endpoints"), QStringLiteral("Source and target"), WizardStep::State::complete},
        {QStringLiteral("Tables"), QStringLiteral("What to compare"), WizardStep::State::current},
        {QStringLiteral("Options"), QStringLiteral("Keys and sampling"), WizardStep::State::upcoming},
        {QStringLiteral("Review"), QStringLiteral("Start the run"), WizardStep::State::upcoming},
    };
    return {{QStringLiteral("steps"), toVariantList(steps)}};
}

// Creates the folder and any missing parents on each call. An existing folder is fine, so callers
// need no setup of their own.
QString renderDir()
{
    QDir().mkpath(QStringLiteral(PINDREL_RENDER_DIR));
    return QStringLiteral(PINDREL_RENDER_DIR);
}

// The assertion on a null image leaves only this function, so the calling loop carries on with its
// next picture, and the test is still marked as failed. ASSERT macros also need the function to
// return void.
void saveViewRender(const QImage& image, const QString& name)
{
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    // The .png ending is what tells QImage::save which format to write.
    EXPECT_TRUE(image.save(renderDir() + '/' + name + ".png")) << name.toStdString();
}

} // namespace

TEST(ViewRenders, EveryAccentInLightAndDark)
{
    QmlFixture fixture;
    // Every selection in the loop forces light or dark, so the system appearance can matter only
    // while the gallery is being loaded.
    fixture.theme().setSystemAppearance(Appearance::dark);
    QQuickItem* root = fixture.load(viewGallery, {1100, 520}, galleryProperties());
    ASSERT_NE(root, nullptr);
    // The gallery is loaded once and only the theme changes between pictures. Seven accents in two
    // appearances give 14 files, such as views-rose-dark.png.
    for (Accent accent : allAccents)
        for (AppearancePreference appearance : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({accent, appearance, Ambience::flare});
            saveViewRender(fixture.grab(), QStringLiteral("views-%1-%2").arg(rawValue(accent), rawValue(appearance)));
        }
}

// Draws the backdrop alone, with nothing in front of it, at 1440 by 940. The accent stays violet,
// so differences between pictures come from the ambience and the appearance.
TEST(ViewRenders, EveryAmbienceAtTheWindowSize)
{
    QmlFixture fixture;
    const QByteArray qml = "import QtQuick\nimport Pindrel.Design\nAmbientBackground { fixedTime: 851234567 }\n";
    QQuickItem* root = fixture.load(qml, {1440, 940});
    ASSERT_NE(root, nullptr);
    // Five ambiences in two appearances give 10 files. The none ambience is drawn too, as the
    // plain case to hold the others against.
    for (Ambience ambience : allAmbiences)
        for (AppearancePreference appearance : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({Accent::violet, appearance, ambience});
            saveViewRender(fixture.grab(), QStringLiteral("ambience-%1-%2").arg(rawValue(ambience), rawValue(appearance)));
        }
}
