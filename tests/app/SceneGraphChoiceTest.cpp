/*
 * Checks three separate decisions behind the choice of a scene graph: which graph suits a
 * renderer's name, whether the user's own settings name one, and whether a device folder holds a
 * graphics device. Each test runs a table of inputs and expected answers and prints the input when
 * a row fails. The inputs are plain strings or files made in a temporary folder, so the results do
 * not depend on the graphics hardware of the machine.
 */
#include "app/SceneGraphChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

TEST(SceneGraphChoice, ACpuRendererDrawsInSoftwareUnlessTheUserNamedABackend)
{
    struct Case {
        std::optional<QString> renderer;
        SceneGraph graph;
    };
    // The AMD row holds "LLVM 15.0.6" yet expects the platform's default, so finding "LLVM" in a
    // name is not enough to call it a CPU renderer.
    const Case cases[] = {
        {QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), SceneGraph::software},
        {QStringLiteral("softpipe"), SceneGraph::software},
        {QStringLiteral("Mesa DRI swrast"), SceneGraph::software},
        {std::nullopt, SceneGraph::software}, // no OpenGL context at all
        {QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), SceneGraph::platformDefault},
        {QStringLiteral("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)"),
         SceneGraph::platformDefault},
        {QStringLiteral("NVIDIA GeForce GTX 1650/PCIe/SSE2"), SceneGraph::platformDefault},
    };
    for (const Case& c : cases) {
        const QString shown = c.renderer.value_or(QStringLiteral("(none)"));
        EXPECT_EQ(sceneGraphFor(false, c.renderer), c.graph) << shown.toStdString();
        // With the first argument true the renderer no longer counts: even llvmpipe, or no
        // renderer, gives the platform's default.
        EXPECT_EQ(sceneGraphFor(true, c.renderer), SceneGraph::platformDefault) << shown.toStdString();
    }
}

TEST(SceneGraphChoice, AnyBackendOrGraphicsApiTheUserNamesStands)
{
    struct Case {
        QByteArray quick, legacy, rhi;
        bool named;
    };
    // Any one of the three values is enough, but one of only white space, such as " \n", names
    // nothing.
    const Case cases[] = {
        {"", "", "", false},
        {" \n", "", "", false},
        {"software", "", "", true},
        {"rhi", "", "", true},
        {"", "softwarecontext", "", true},
        {"", "", "opengl", true},
        {"", "", "vulkan", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userNamedSceneGraph(c.quick, c.legacy, c.rhi), c.named) << c.quick.constData() << "|"
                                                                          << c.legacy.constData() << "|"
                                                                          << c.rhi.constData();
}

TEST(SceneGraphChoice, AGraphicsDeviceIsADirectRenderingNodeOrNvidias)
{
    struct Case {
        QStringList files; ///< under the folder that plays /dev
        bool device;
    };
    // A dri folder alone does not count, nor does nvidiactl without a numbered node such as
    // nvidia0.
    const Case cases[] = {
        {{}, false},
        {{QStringLiteral("null"), QStringLiteral("tty0"), QStringLiteral("fb0")}, false},
        {{QStringLiteral("dri/by-path")}, false},
        {{QStringLiteral("dri/renderD128")}, true},
        {{QStringLiteral("dri/card0")}, true},
        {{QStringLiteral("nvidiactl")}, false},
        {{QStringLiteral("nvidia0"), QStringLiteral("nvidiactl")}, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dev;
        for (const QString& file : c.files) {
            // Opening a file for writing does not create its folder, so dri must exist before
            // dri/card0 is made.
            QDir(dev.path()).mkpath(QFileInfo(dev.filePath(file)).path());
            QFile made(dev.filePath(file));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(hasGraphicsDevice(dev.path()), c.device) << c.files.join(u' ').toStdString();
    }
    EXPECT_FALSE(hasGraphicsDevice(QStringLiteral("/no/such/folder")));
}

} // namespace
} // namespace pindrel::test
