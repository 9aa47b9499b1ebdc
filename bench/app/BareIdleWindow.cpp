// The floor of the idle window: a bare Qt Quick window of the application's size with one text, in a program
// that links Qt Quick and nothing of the application, left open until it is ended.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1440; height: 940; visible: true; color: \"#101018\"\n"
                    "  Text { anchors.centerIn: parent; text: \"Pindrel\"; color: \"white\" } }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
