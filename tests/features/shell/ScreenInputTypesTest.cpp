// The window's shared objects reach screens and models through typed properties: handing one the wrong
// object is refused when the view compiles, instead of leaving a model without its engine or store.
#include "tests/support/view/QmlFixture.h"

#include <QQmlComponent>

#include <gtest/gtest.h>

#include <memory>

using namespace pindrel::test;

namespace {

// Builds a one-object QML document for each listed property and compiles it twice, first with null
// and then with a plain QtObject as the value. The pair of results shows that the property's
// declared type does the refusing: null fits an object property of any type, a QtObject does not
// fit a more specific one. Nothing is instantiated, so the models need no working engine or store.
// A row names the module to import, the type in it and the property to set.
struct Input {
    const char* module;
    const char* type;
    const char* property;
};

TEST(ScreenInputTypes, AnObjectOfTheWrongTypeForTheEngineTheProjectStoreOrTheMonitorIsRefusedWhenTheViewCompiles)
{
    const Input inputs[] = {
        {"Pindrel.Overview", "OverviewModel", "engine"},
        {"Pindrel.Plans", "PlanHooksModel", "engine"},
        {"Pindrel.Plans", "PlansCoordinator", "engine"},
        {"Pindrel.Schedules", "SchedulesModel", "engine"},
        {"Pindrel.Snapshots", "SnapshotsModel", "engine"},
        {"Pindrel.Snapshots", "NewSnapshotModel", "engine"},
        {"Pindrel.Comparisons", "CompareModel", "engine"},
        {"Pindrel.Comparisons", "ExportModel", "engine"},
        {"Pindrel.Notifications", "NotificationsModel", "engine"},
        {"Pindrel.Preferences", "PreferencesModel", "engine"},
        {"Pindrel.Preferences", "PreferencesPage", "monitor"},
        {"Pindrel.Reconciliations", "ReconcileModel", "engine"},
        {"Pindrel.ChangeCapture", "CDCModel", "engine"},
        {"Pindrel.Connections", "ConnectionsModel", "engine"},
        {"Pindrel.Expressions", "ExpressionEditorModel", "engine"},
        {"Pindrel.Mapping", "MappingEditorPage", "mapping"},
        {"Pindrel.Projects", "ProjectsScreenModel", "store"},
        {"Pindrel.Projects", "ProjectSwitcherModel", "store"},
        {"Pindrel.Projects", "ProjectsView", "store"},
        {"Pindrel.Projects", "ProjectSwitcher", "store"},
        {"Pindrel.Shell", "AppRoot", "engine"},
        {"Pindrel.Shell", "AppRoot", "projects"},
        {"Pindrel.Shell", "AppRoot", "monitor"},
        {"Pindrel.Shell", "EngineDownBanner", "monitor"},
        {"Pindrel.Shell", "StaleEngineBanner", "monitor"},
        {"Pindrel.Shell", "SidebarFooter", "monitor"},
    };
    QmlFixture fixture;
    // For the first row and "null" the text reads: import QtQuick, import Pindrel.Overview, then
    // OverviewModel { engine: null }. The component is only compiled, never created. It uses the
    // fixture's engine, so it must be gone before the fixture is, which the loop's local pointers
    // ensure.
    const auto compile = [&](const Input& input, const char* value) {
        const QByteArray qml = QByteArray("import QtQuick\nimport ") + input.module + "\n" + input.type + " { "
                               + input.property + ": " + value + " }\n";
        auto component = std::make_unique<QQmlComponent>(&fixture.engine());
        component->setData(qml, QUrl(QStringLiteral("qrc:/test/Input.qml")));
        return component;
    };
    for (const Input& input : inputs) {
        // The view itself compiles: the refusal below is the wrong object's alone.
        const auto none = compile(input, "null");
        // A misspelt module, type or property fails here, so it can't pass as a refusal below.
        EXPECT_FALSE(none->isError()) << input.type << ": " << none->errorString().toStdString();
        const auto wrong = compile(input, "QtObject {}");
        EXPECT_TRUE(wrong->isError()) << input.type << '.' << input.property << " took a plain QtObject";
    }
}

} // namespace
