// The window's process asks Qt Quick for a flat scene: no depth or stencil buffers to clear and test on every
// frame. Qt reads that once per process, so the check runs in a process of its own: this program again.
#include "app/ProcessStart.h"
#include "tests/support/WaitLimit.h"

#include <QCoreApplication>
#include <QProcess>
#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;

// Run only by the test below, in a new process.
TEST(DISABLED_WindowProcessAfresh, DrawsWithoutDepthOrStencilBuffers)
{
    prepareWindowProcess();
    QQuickWindow window;
    EXPECT_FALSE(window.graphicsConfiguration().isDepthBufferEnabledFor2D());
    window.resize(64, 64);
    window.show();
    QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
    ASSERT_TRUE(drawn.wait(test::kWaitLimitMs));
    // Only a window drawn through OpenGL has buffers of its own to leave out (not so offscreen).
    if (window.rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL) {
        EXPECT_EQ(window.format().depthBufferSize(), 0);
        EXPECT_EQ(window.format().stencilBufferSize(), 0);
    }
}

TEST(WindowProcess, DrawsWithoutDepthOrStencilBuffers)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs its one test whole, whatever shard this process is, and decides the buffers itself.
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "QSG_NO_DEPTH_BUFFER", "QSG_NO_STENCIL_BUFFER"})
        env.remove(QString::fromLatin1(name));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DISABLED_WindowProcessAfresh.*")});
    ASSERT_TRUE(child.waitForFinished(test::kWaitLimitMs));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}
