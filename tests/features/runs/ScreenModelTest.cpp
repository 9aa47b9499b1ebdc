// Every screen model takes the window's engine handle and the project the same way: handing the same value
// again changes nothing, a model reacts once per change and after its own signal, a handle that goes away
// is not handed back afterwards, and a null handle keeps the client work under way runs against.
#include "client/core/EngineHandle.h"
#include "features/runs/engine/ScreenModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace pindrel;

namespace {

class Screen : public ScreenModel {
public:
    explicit Screen(QString noProject = {}) : ScreenModel(nullptr, std::move(noProject))
    {
        connect(this, &ScreenModel::engineChanged, [this] { heard += "engine;"; });
        connect(this, &ScreenModel::projectChanged, [this] { heard += "project;"; });
    }
    QString heard;

private:
    void clientReplaced() override { heard += "client:" + QString::fromStdString(client()->socketPath()) + ";"; }
    void engineReplaced() override { heard += "reacted to engine;"; }
    void projectReplaced() override { heard += "reacted to " + project() + ";"; }
};

DaemonClient clientAt(const char* path) { return DaemonClient(std::string(path), std::chrono::seconds(1)); }

TEST(ScreenModel, EachChangeNotifiesThenReactsOnceAndTheSameValueAgainDoesNothing)
{
    Screen screen;
    EngineHandle handle(clientAt("/nonexistent/a.sock"));
    screen.setEngine(&handle);
    screen.setEngine(&handle);
    screen.setProject("p1");
    screen.setProject("p1");
    EXPECT_EQ(screen.heard, "client:/nonexistent/a.sock;engine;reacted to engine;project;reacted to p1;");
    EXPECT_EQ(screen.engine(), &handle);
}

TEST(ScreenModel, AHandleThatWentAwayReadsAsNoneAndANullHandleKeepsTheClient)
{
    Screen screen;
    {
        EngineHandle handle(clientAt("/nonexistent/a.sock"));
        screen.setEngine(&handle);
    }
    EXPECT_EQ(screen.engine(), nullptr);
    screen.heard.clear();
    EngineHandle other(clientAt("/nonexistent/b.sock"));
    screen.setEngine(&other);
    screen.setEngine(nullptr);
    EXPECT_EQ(screen.heard, "client:/nonexistent/b.sock;engine;reacted to engine;engine;reacted to engine;");
    ASSERT_TRUE(screen.client());
    EXPECT_EQ(screen.client()->socketPath(), "/nonexistent/b.sock");
}

TEST(ScreenModel, AClientSetDirectlyAnnouncesNoHandleAndAnEmptyProjectReadsAsTheModelsOwn)
{
    Screen screen(QStringLiteral("default"));
    EXPECT_EQ(screen.project(), "default");
    screen.setClient(clientAt("/nonexistent/c.sock"));
    screen.setProject("");
    screen.setProject("p1");
    screen.setProject("");
    EXPECT_EQ(screen.heard, "client:/nonexistent/c.sock;project;reacted to p1;project;reacted to default;");
    EXPECT_EQ(screen.engine(), nullptr);
}

} // namespace
