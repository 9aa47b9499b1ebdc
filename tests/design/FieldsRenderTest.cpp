// Draws the fields at rest, filled, monospaced, secure, disabled, and flattened inside glass, for three
// accents in light and dark, under <build>/design-renders.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Loads one scene of form and search fields and saves a picture of it for each pair of accent and
// appearance. The inline component Fields is instantiated twice, so both columns show the same
// fields: the left on a plain Surface, the right under an item that sets
// Environment.pindrelFlattened for everything inside it. The scene is loaded once and stays alive;
// only the theme selection changes between pictures. The images are not compared with anything
// here, so the test itself checks only that the scene loads.
const QByteArray fieldsGallery = R"qml(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design

Item {
    id: root
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    component Fields: ColumnLayout {
        spacing: Theme.metrics.space6
        FormField {
            Layout.fillWidth: true
            label: "Name"
            PindrelTextField { width: parent.width; prompt: "Production orders" }
        }
        FormField {
            Layout.fillWidth: true
            label: "Host"; hint: "Name or address"
            PindrelTextField { width: parent.width; prompt: "db.example.com"; text: "db-primary.internal" }
        }
        FormField {
            Layout.fillWidth: true
            label: "Schema"; hint: "Monospaced"
            PindrelTextField { width: parent.width; prompt: "public"; text: "analytics_2024"; monospaced: true }
        }
        FormField {
            Layout.fillWidth: true
            label: "Password"
            PindrelTextField { width: parent.width; prompt: "Password"; text: "correct horse"; secure: true }
        }
        FormField {
            Layout.fillWidth: true
            label: "Port"; hint: "Disabled"
            PindrelTextField { width: parent.width; prompt: "5432"; text: "5432"; enabled: false }
        }
        SearchField { Layout.fillWidth: true; prompt: "Filter tables" }
        SearchField { Layout.fillWidth: true; prompt: "Filter tables"; text: "orders" }
    }
    RowLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space7
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Surface { anchors.fill: parent }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Theme.metrics.space6
                Eyebrow { text: "Editable" }
                Fields { Layout.fillWidth: true }
                Item { Layout.fillHeight: true }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Environment.pindrelFlattened: true
            FloatingGlass { anchors.fill: parent; radius: Theme.metrics.radiusLarge }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Theme.metrics.space6
                Eyebrow { text: "Flattened inside glass" }
                Fields { Layout.fillWidth: true }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
)qml";

} // namespace

TEST(FieldsRenders, EveryStateForThreeAccentsLightAndDark)
{
    // One fixture serves every combination, so each picture after the first also depends on the
    // loaded fields following a theme change through their bindings.
    QmlFixture fixture;
    QQuickItem* root = fixture.load(fieldsGallery, {900, 560});
    // A QML error in the scene would leave nothing to draw, so the test stops here instead of
    // saving pictures without the fields.
    ASSERT_NE(root, nullptr);
    for (Accent accent : renderAccents)
        for (AppearancePreference appearance : {AppearancePreference::light, AppearancePreference::dark}) {
            // The selection has to be set before the grab on the next line, which draws whatever
            // theme is current. Accent and appearance both go into the file name, so no
            // combination overwrites another; each accent gives two files.
            fixture.theme().setSelection({accent, appearance, Ambience::flare});
            saveRender(fixture.grab(), QStringLiteral("fields-%1-%2").arg(rawValue(accent), rawValue(appearance)));
        }
}
