// How often the sidebar's texts are laid out while the sections and their rows are made and first placed.
// The parts are made inside the sections' completion or when their width comes, so each text is watched from
// the moment it is parented, before it completes and lays itself out. A layout announces again what it
// finds: the natural width of a text whose natural size was not asked before, the baseline of a text
// centred in a height, the content size of a text elided in a width. A text laid out once announces each
// once.
#include "tests/support/view/QmlFixture.h"
#include "tests/design/SidebarSample.h"

#include "design/kit/NavRow.h"
#include "design/kit/SidebarSections.h"

#include <QEvent>
#include <QQmlComponent>
#include <QSignalSpy>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

/// Watches every text made under the sections, and under each row they make, from when it is parented.
class TextWatch : public QObject {
public:
    struct Watched {
        QObject* text;
        std::unique_ptr<QSignalSpy> naturalWidth;
        std::unique_ptr<QSignalSpy> baseline;
        std::unique_ptr<QSignalSpy> contentSize;
    };
    std::vector<Watched> texts;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (qobject_cast<NavRow*>(child))
            child->installEventFilter(this);
        else if (child->inherits("QQuickText"))
            texts.push_back({child, std::make_unique<QSignalSpy>(child, SIGNAL(implicitWidthChanged())),
                             std::make_unique<QSignalSpy>(child, SIGNAL(baselineOffsetChanged(qreal))),
                             std::make_unique<QSignalSpy>(child, SIGNAL(contentSizeChanged()))});
        return false;
    }
};

} // namespace

TEST(SidebarTextLayout, EachTextIsLaidOutOnceBeforeTheFirstFrame)
{
    struct Case {
        const char* name;
        double widthAtCompletion; // the sidebar's column is made before its layout gives it a width
    };
    const Case cases[] = {{"made at its width", 192}, {"given its width after it was made", -16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QmlFixture fixture;
        QQmlComponent component(&fixture.engine());
        component.setData("import QtQuick\nimport Pindrel.Design\nSidebarSections { selection: \"snapshots\" }\n",
                          QUrl(QStringLiteral("qrc:/test/View.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        std::unique_ptr<QObject> object(component.beginCreate(fixture.engine().rootContext()));
        auto* sections = qobject_cast<SidebarSections*>(object.get());
        ASSERT_NE(sections, nullptr);
        TextWatch watch;
        sections->installEventFilter(&watch);
        sections->setWidth(c.widthAtCompletion);
        sections->setSections(sidebarTwoSections());
        sections->setParentItem(fixture.window().contentItem());
        component.completeCreate();
        sections->setWidth(192);
        fixture.window().resize(300, 400);
        fixture.grab();

        ASSERT_EQ(watch.texts.size(), 2u + 3u * 2u) << "two headings, a symbol and a title in each of three rows";
        for (const TextWatch::Watched& w : watch.texts) {
            SCOPED_TRACE(w.text->property("text").toString().toStdString());
            EXPECT_EQ(w.naturalWidth->count(), 1);
            EXPECT_EQ(w.baseline->count(), 1);
            EXPECT_EQ(w.contentSize->count(), 1);
        }
        const QList<NavRow*> rows = sections->findChildren<NavRow*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(rows.size(), 3);
        for (NavRow* row : rows)
            EXPECT_EQ(row->width(), 192);
        EXPECT_GT(sections->implicitHeight(), 3 * 34);
    }
}
