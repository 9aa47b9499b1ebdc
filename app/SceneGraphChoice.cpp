/*
 * Decides once per process whether Qt Quick draws with its software backend. The checks run from
 * cheapest to dearest: the environment, then device nodes, then a throwaway OpenGL context, each
 * reached only if the one before left the matter open. The decision itself is a separate function
 * of plain values.
 */
#include "app/SceneGraphChoice.h"

#include "design/ambient/WindowMotion.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace pindrel {

namespace {

/// The renderer of a context made and dropped at once; nothing where the platform makes none.
std::optional<QString> openGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return std::nullopt;
    // The driver owns the returned string, so it is copied while the context is still current. A
    // null answer leaves the renderer unread, which later selects software.
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<QString> read;
    if (renderer)
        read = QString::fromLatin1(renderer);
    context.doneCurrent();
    return read;
}

} // namespace

bool userNamedSceneGraph(const QByteArray& quickBackend, const QByteArray& legacyDevice, const QByteArray& rhiBackend)
{
    // Unset, empty and blank variables all count as not named.
    return !quickBackend.trimmed().isEmpty() || !legacyDevice.trimmed().isEmpty() || !rhiBackend.trimmed().isEmpty();
}

bool hasGraphicsDevice(const QString& devices)
{
    // Device nodes are not regular files, so QDir::System is needed to list them. The digit in the
    // pattern leaves out control nodes such as nvidiactl. A missing directory lists as empty.
    const QDir dev(devices);
    if (!dev.entryList({QStringLiteral("nvidia[0-9]*")}, QDir::System | QDir::Files).isEmpty())
        return true;
    const QDir dri(dev.filePath(QStringLiteral("dri")));
    return !dri.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System | QDir::Files)
                .isEmpty();
}

SceneGraph sceneGraphFor(bool userNamed, const std::optional<QString>& glRenderer)
{
    if (userNamed)
        return SceneGraph::platformDefault;
    return !glRenderer || isCpuRenderer(*glRenderer) ? SceneGraph::software : SceneGraph::platformDefault;
}

SceneGraphChoice chooseSceneGraph()
{
    SceneGraphChoice choice;
    choice.userNamed = userNamedSceneGraph(qgetenv("QT_QUICK_BACKEND"), qgetenv("QMLSCENE_DEVICE"),
                                           qgetenv("QSG_RHI_BACKEND"));
    if (!choice.userNamed) {
        // Without a device the renderer stays unset, and sceneGraphFor turns that into software
        // without a driver being loaded.
        choice.graphicsDevice = hasGraphicsDevice(QStringLiteral("/dev"));
        if (choice.graphicsDevice)
            choice.glRenderer = openGlRenderer();
    }
    choice.graph = sceneGraphFor(choice.userNamed, choice.glRenderer);
    // Qt Quick takes the graphics API only before its first window is made.
    if (choice.graph == SceneGraph::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return choice;
}

} // namespace pindrel
