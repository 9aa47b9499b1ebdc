// The schema tools in the table grid's header: drawn for an unsaved mapping and a saved plan in light and
// dark to <build>/mapping-renders, their help shown on hover also when disabled, the save panel (its title
// and proposed name; cancelling sends nothing, a chosen file is written) and the comparison request
// handed to the host. No QML warning.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "tests/features/mapping/support/MappingEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace pindrel::test {
namespace {

// The scene each test loads: the tools sit in the grid's `tools` slot and both share one mapping
// object. The root plays the host, keeping the last comparison request in `compared` for a test to
// read back.
const QByteArray toolsView = R"(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Mapping

Item {
    id: root
    required property var mapping
    property var compared: null
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    TablePairGrid {
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: parent.width - 2 * Theme.metrics.space7
        mapping: root.mapping
        tools: SchemaTools {
            objectName: "schemaTools"
            mapping: root.mapping
            onCompareRequested: (request) => root.compared = request
        }
    }
}
)";

// Puts the scene over the base fixture's model. Members of this class are destroyed before those
// of the base, so the scene is gone before the model it points to.
class SchemaToolsView : public MappingFixture {
protected:
    void SetUp() override
    {
        discovered();
        await([&](auto done) { model->loadConnections(done); });
        // A separate wait, because the callback above reports only that the connections are
        // loaded, not that the target schema is there.
        ASSERT_TRUE(waitUntil([&] { return model->targetSchema().has_value(); }));
        AccessibleTree::activate();
        root = fixture.load(toolsView, {1000, 560}, {{"mapping", QVariant::fromValue<QObject*>(model.get())}});
        ASSERT_NE(root, nullptr);
        fixture.window().show();
        for (QQuickItem* item : descendants(root))
            if (item->objectName() == "schemaTools")
                tools = item;
        // A fatal failure in SetUp keeps the test body from running, so the tests use `root` and
        // `tools` without checking them.
        ASSERT_TRUE(tools);
    }
    QImage settle() { return fixture.settledGrab(); }
    void saveLooks(const QString& name) { fixture.saveInBothLooks(QStringLiteral("schema-tools-") + name); }
    /// The tool whose button reads `title`, when it is shown.
    QQuickItem* tool(const QString& title)
    {
        // Asking for a `help` property passes over other items that merely carry the same text. A
        // hidden tool counts as absent and gives null.
        for (QQuickItem* item : descendants(tools))
            if (item->isVisible() && item->property("help").isValid() && item->property("text").toString() == title)
                return item;
        return nullptr;
    }
    // Reads the state of the button inside the tool, not of the tool item itself. The tool must be
    // shown: an absent title would dereference null.
    bool enabled(const QString& title) { return tool(title)->property("button").value<QQuickItem*>()->isEnabled(); }
    void click(QQuickItem* item)
    {
        // This returns from the helper only; the calling test carries on after the recorded
        // failure.
        ASSERT_TRUE(item);
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centre(item));
        // Lets the scene catch up with the click, so that callers can read its result at once.
        settle();
    }
    static QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
    QObject* dialog() { return tools->property("saveDialog").value<QObject*>(); }

    // Declared before the fixture, so it exists before the scene is loaded and is still there
    // while the scene is torn down.
    WarningRecorder recorder;
    QmlFixture fixture;
    QQuickItem* root = nullptr;
    QQuickItem* tools = nullptr;
};

TEST_F(SchemaToolsView, AnUnsavedMappingThenASavedPlanInLightAndDark)
{
    // Before the first save the check is not shown at all, whereas Re-discover is shown but
    // disabled.
    EXPECT_FALSE(tool("Check Schemas"));
    for (const char* title : {"Compare DDL", "Src DDL", "Tgt DDL", "Re-discover"})
        ASSERT_TRUE(tool(title)) << title;
    EXPECT_FALSE(enabled("Re-discover"));
    saveLooks("unsaved");

    ASSERT_TRUE(saveAs(QStringLiteral("Nightly")));
    // The save's callback can come while the model is still busy, and the states checked below are
    // those of an idle model.
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    settle();
    ASSERT_TRUE(tool("Check Schemas"));
    EXPECT_TRUE(enabled("Check Schemas"));
    EXPECT_TRUE(enabled("Re-discover"));
    saveLooks("saved");

    const AccessibleTree tree(fixture.window());
    for (const char* name : {"Check Schemas", "Compare DDL", "Src DDL", "Tgt DDL", "Re-discover", "Reset all"})
        EXPECT_TRUE(tree.contains(QAccessible::Button, name)) << name << "\n" << tree.dump();
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(SchemaToolsView, ADisabledCheckStillExplainsItselfOnHover)
{
    ASSERT_TRUE(saveAs(QStringLiteral("Nightly")));
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    // Differs from the saved plan's "warehouse" in case alone, which is enough to disable the
    // check.
    model->setTargetDatabase(QStringLiteral("Warehouse"));
    settle();
    QQuickItem* check = tool("Check Schemas");
    ASSERT_TRUE(check);
    EXPECT_FALSE(enabled("Check Schemas"));
    QTest::mouseMove(&fixture.window(), centre(check));
    QQuickItem* tip = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searches the whole window rather than `tools`, so a tip drawn outside the tools is found
        // too.
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->isVisible() && item->property("text").toString().startsWith("The endpoints on screen"))
                tip = item;
        return tip != nullptr;
    })) << "no tool tip";
    saveLooks("check-help");
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

/// Points the home folder at a temporary one while it lives, so that the panel proposes a file there.
class TemporaryHome {
public:
    TemporaryHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir.path().toUtf8());
        // When set, this variable takes precedence over the .config folder under HOME, so changing
        // HOME alone could leave the real settings in use.
        qputenv("XDG_CONFIG_HOME", dir.filePath(".config").toUtf8());
    }
    ~TemporaryHome()
    {
        // Runs before `dir` is destroyed, so the environment stops naming the folder before it is
        // removed.
        qputenv("HOME", home_);
        // An empty saved value is taken as unset, and the variable is then removed rather than
        // left behind empty.
        config_.isEmpty() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config_);
    }
    QTemporaryDir dir;

private:
    QByteArray home_, config_;
};

TEST_F(SchemaToolsView, TheSavePanelProposesTheFileAndOnlyAChosenFileIsWritten)
{
#if defined(__SANITIZE_ADDRESS__)
    // Qt's own file dialog leaves the textures of its icons behind under the software renderer: Qt's
    // allocations, not ours. The export's own leak checks are in the model's tests.
    __lsan::ScopedDisabler qtDialogTextures;
#endif
    // Must be in place before the panel opens, since the proposed path is expected inside this
    // folder.
    const TemporaryHome home;
    const QString proposed = QDir(home.dir.path()).filePath("warehouse-schema.sql");
    // Routes are scripted without their query, while the counts below name the full target with
    // its query.
    fake.script("GET /v1/connections/c-tgt/ddl", [](const ReceivedRequest&) {
        return ScriptedReply{FakeEngine::reply(200, "CREATE TABLE facts (id bigint);\n", "text/plain")};
    });
    click(tool("Tgt DDL"));
    ASSERT_TRUE(dialog()->property("visible").toBool());
    EXPECT_EQ(dialog()->property("title").toString(), "Save the target schema");
    EXPECT_EQ(dialog()->property("selectedFile").toUrl().toLocalFile(), proposed);
    saveLooks("save-panel");

    QMetaObject::invokeMethod(dialog(), "reject");
    settle();
    // Without this the count of zero could pass merely because a request was still on its way.
    drain();
    EXPECT_FALSE(tools->property("model").value<QObject*>()->property("savingDDL").toBool());
    EXPECT_EQ(fake.count("GET /v1/connections/c-tgt/ddl?database=warehouse&format=sql"), 0);
    EXPECT_FALSE(QFile::exists(proposed));

    click(tool("Tgt DDL"));
    QMetaObject::invokeMethod(dialog(), "accept");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(proposed); }));
    QFile file(proposed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "CREATE TABLE facts (id bigint);\n");
    // One request over both openings: the cancelled one added none, even late.
    EXPECT_EQ(fake.count("GET /v1/connections/c-tgt/ddl?database=warehouse&format=sql"), 1);
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(SchemaToolsView, UnsavedEditsAreDiscardedOnlyWhenTheUserAgrees)
{
    ASSERT_TRUE(saveAs(QStringLiteral("Nightly")));
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    // An edit made after the save, so the model now holds a filter that the stored plan lacks.
    model->setFilter(QStringLiteral("orders"), QStringLiteral("total > 0"));
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    settle();
    auto confirming = [&] { return tools->property("confirmingDiscard").toBool(); };
    auto button = [&](const QString& text) {
        // The confirmation's button reads "Re-discover" just like the tool, so items inside
        // `tools` are left out; `pressed` tells a button from a plain label.
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->isVisible() && item->property("text").toString() == text && item->property("pressed").isValid()
                && !tools->isAncestorOf(item))
                return item;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<QQuickItem*>(nullptr);
    };

    click(tool("Re-discover"));
    ASSERT_TRUE(confirming());
    saveLooks("discard-confirm");
    click(button("Cancel"));
    EXPECT_FALSE(confirming());
    drain();
    EXPECT_EQ(fake.count("POST /v1/plans/plan-1/reconcile?apply=true"), 0);
    EXPECT_EQ(pairNamed("orders").filter, "total > 0");

    click(tool("Re-discover"));
    click(button("Re-discover"));
    EXPECT_FALSE(confirming());
    // The engine counts a request on receipt, before the model has its reply, so the wait also
    // needs the model idle.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/plans/plan-1/reconcile?apply=true") == 1 && !model->busy(); }));
    // The fake answers with the mapping stored in plan-1, saved before the edit, so the filter
    // comes back empty.
    EXPECT_EQ(pairNamed("orders").filter, "");
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(SchemaToolsView, CompareHandsTheRequestToTheHost)
{
    click(tool("Compare DDL"));
    const QVariantMap request = root->property("compared").toMap();
    EXPECT_EQ(request.value("sourceDatabase").toString(), "shop");
    // This is the engine text of the c-tgt connection, one of those SetUp loads into the model.
    EXPECT_EQ(request.value("targetEngine").toString(), "postgres_16");
}

} // namespace
} // namespace pindrel::test
