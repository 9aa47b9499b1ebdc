// The floor for the window's start: a bare Qt Quick window with one text, at the window's size, in a program
// that links Qt Quick and nothing of the application but its choice of scene graph (so that both draw through
// the same backend), printing its moments the same way (FirstFrame.h): its content is its text, there from its
// first frame.
#include "FirstFrame.h"
#include "app/SceneGraphChoice.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    pindrel::chooseSceneGraph();
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1440; height: 940; visible: true; color: \"#101018\"\n"
                    "  Text { anchors.centerIn: parent; text: \"Pindrel\"; color: \"white\" } }\n");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    new pindrel::bench::FrameMoments(window, [] { return true; });
    return app.exec();
}
