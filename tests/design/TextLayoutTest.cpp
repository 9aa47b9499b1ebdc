// How often the kit's texts are laid out when a layout places them. Qt Quick lays a text out at completion,
// and again when its natural size is first asked for unless it was asked while the text was being made; a
// layout asks only when it is polished, so a text it places would be laid out twice. Each of those layouts
// announces a new natural width, so a text laid out once before it is placed announces one. A text that a
// positioner or anchors place is never asked for its natural size: it is laid out once, and left out here.
#include "tests/support/view/QmlFixture.h"

#include "design/env/Environment.h"
#include "design/env/ProblemReporter.h"

#include <QQmlComponent>
#include <QtQml/qqml.h>
#include <QSignalSpy>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

struct Announcements {
    QObject* text;
    std::unique_ptr<QSignalSpy> spy;
};

/// Whether `text`'s natural size is asked by what places it: a layout, or the control it is the content of.
bool placedBySize(const QObject* text)
{
    const QObject* parent = text->parent();
    return parent && (parent->inherits("QQuickLayout") || parent->property("contentItem").value<QObject*>() == text);
}

} // namespace

TEST(KitTextLayout, ATextALayoutPlacesIsLaidOutOnceBeforeItIsPlaced)
{
    struct Case {
        const char* name;
        QByteArray qml;
    };
    const Case cases[] = {
        {"page header", R"(PageHeader { width: 600; title: "Snapshot run snap-100007"; subtitle: "Nightly copy of shop_0 #7"
                                        Rectangle { implicitWidth: 80; implicitHeight: 28 } })"},
        {"page header, no subtitle", R"(PageHeader { width: 600; title: "Snapshots" })"},
        {"wrapped callout with its link",
         R"(Callout { width: 300; role: StatusRole.Danger
                      text: "This run is recorded as running but no live copy answers for it, so it may have stopped." })"},
        {"eyebrow and figure in a row", R"(RowLayout { width: 500
                                               Eyebrow { text: "Overall progress" }
                                               Item { Layout.fillWidth: true }
                                               PlainText { text: "1,733,103 rows" } })"},
        {"engine card", R"(EngineStatusCard { width: 200; version: "1.2.3"; appVersion: "1.0"; quiet: true })"},
        {"selectable card", R"(SelectableCard { width: 300; title: "Every day"; subtitle: "At a time you pick"
                                                    systemImage: "checkmark" })"},
    };
    ProblemReporter reporter([](const QString&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QmlFixture fixture;
        qmlAttachedPropertiesObject<Environment>(&fixture.window(), true)
            ->setProperty("problemReporter", QVariant::fromValue(&reporter));
        QQmlComponent component(&fixture.engine());
        component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Pindrel.Design\n" + c.qml,
                          QUrl(QStringLiteral("qrc:/test/View.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        // Watched from before completion, where the first layout happens.
        std::unique_ptr<QObject> object(component.beginCreate(fixture.engine().rootContext()));
        ASSERT_NE(object, nullptr);
        std::vector<Announcements> texts;
        for (QObject* child : object->findChildren<QObject*>()) {
            if (child->inherits("QQuickText") && placedBySize(child))
                texts.push_back({child, std::make_unique<QSignalSpy>(child, SIGNAL(implicitWidthChanged()))});
        }
        ASSERT_FALSE(texts.empty());
        auto* item = qobject_cast<QQuickItem*>(object.get());
        item->setParentItem(fixture.window().contentItem());
        component.completeCreate();
        fixture.window().resize(700, 300);
        fixture.grab();
        for (const Announcements& a : texts)
            EXPECT_EQ(a.spy->count(), 1) << a.text->property("text").toString().toStdString();
    }
}
