#pragma once
// Which scene graph draws the window. Where OpenGL draws on the CPU (Mesa's llvmpipe, softpipe, swrast) it
// redraws the whole window for every change, a run's counters included; Qt Quick's software backend repaints
// only the parts that changed. The window's shader effects would be still frames there anyway.

#include <QByteArray>
#include <QString>

#include <optional>

namespace pindrel {

enum class SceneGraph {
    platformDefault, ///< Qt's own choice: OpenGL (or the API the user named) through its hardware interface
    software,        ///< Qt Quick's software backend
};

/// The user's own choice, which stands over ours: a backend named in QT_QUICK_BACKEND (or its older name
/// QMLSCENE_DEVICE), or a graphics API named in QSG_RHI_BACKEND.
bool userNamedSceneGraph(const QByteArray& quickBackend, const QByteArray& legacyDevice, const QByteArray& rhiBackend);

/// Whether a graphics device the process could draw with is there, under `devices` ("/dev"): a render or card
/// node of the kernel's direct rendering (every Mesa hardware driver draws through one) or NVIDIA's own.
/// Without one OpenGL can only draw on the CPU, and asking it which renderer it has costs a driver's load
/// (a quarter of a second for llvmpipe) that the software backend never needs.
bool hasGraphicsDevice(const QString& devices);

/// The scene graph for a window whose OpenGL renderer reads `glRenderer` (nothing where no OpenGL context
/// could be made): the software backend on a CPU renderer or without OpenGL, Qt's default elsewhere, and
/// always Qt's default where the user named one.
SceneGraph sceneGraphFor(bool userNamed, const std::optional<QString>& glRenderer);

/// What `chooseSceneGraph` did, for a benchmark to print.
struct SceneGraphChoice {
    SceneGraph graph = SceneGraph::platformDefault;
    bool userNamed = false;
    bool graphicsDevice = false;
    std::optional<QString> glRenderer; ///< as read, when it was read
};

/// Reads the environment and, unless the user named a backend, whether there is a graphics device and where
/// there is, the OpenGL renderer from a throwaway context; then sets the backend for every window of the
/// process. After the application object, before the first Qt Quick window.
SceneGraphChoice chooseSceneGraph();

} // namespace pindrel
