// What the window's process sets up before anything else runs. Qt reads its buffer settings once per process,
// and the heap's settings last for the life of one, so each check runs in a process of its own: this program
// again, running one of the afresh tests below.
#include "app/ProcessStart.h"
#include "platform/fonts/FontConfigurationStart.h"
#include "platform/process/StartHeap.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/WaitLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace pindrel;

namespace {

/// Blocks of `bytes` in all, each written through, so that every page of them is touched.
std::vector<void*> touchBlocks(std::size_t bytes, std::size_t each)
{
    std::vector<void*> blocks;
    for (std::size_t made = 0; made < bytes; made += each) {
        blocks.push_back(std::malloc(each));
        std::memset(blocks.back(), 1, each);
    }
    return blocks;
}

void freeBlocks(const std::vector<void*>& blocks)
{
    for (void* block : blocks)
        std::free(block);
}

void runAfresh(const char* test)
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
                 QStringLiteral("--gtest_filter=DISABLED_WindowProcessAfresh.") + QString::fromLatin1(test)});
    ASSERT_TRUE(child.waitForFinished(test::kWaitLimitMs));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

/// Why the heap's own settings cannot be checked here, or an empty text.
std::string heapUnchecked()
{
#if defined(__SANITIZE_ADDRESS__)
    return "the address sanitizer brings an allocator of its own";
#else
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!setting.open(QIODevice::ReadOnly) || setting.readAll().contains("[never]"))
        return "this system gives no large pages";
    return {};
#endif
}

} // namespace

// Run only by the tests below, each in a new process.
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

TEST(DISABLED_WindowProcessAfresh, AThreadFillsTheStartsHeapInLargePages)
{
    prepareWindowProcess();
    awaitFontConfiguration();
    // 8 MiB of small blocks from a thread of the start's (the views' loader is one): 2,048 pages, each a fault
    // of its own in small pages.
    long faults = -1;
    std::thread([&faults] {
        const std::vector<void*> blocks = touchBlocks(std::size_t{8} << 20, 32 * 1024);
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        faults = usage.ru_minflt;
        freeBlocks(blocks);
    }).join();
    EXPECT_GE(faults, 0);
    // In large pages a few hundred, the blocks beyond the advised span included; room is left for two large
    // pages the system could not find at once.
    EXPECT_LT(faults, 1536);
}

TEST(DISABLED_WindowProcessAfresh, ABurstOfBlocksFreedAfterTheStartGoesBack)
{
    prepareWindowProcess();
    awaitFontConfiguration();
    settleHeapAfterTheStart();
    const long before = test::residentKiB();
    // Twice the start's margin in small blocks, freed at once, as a long list's rows are when it closes.
    freeBlocks(touchBlocks(2 * kStartHeapBytes, 64 * 1024));
    EXPECT_LT(test::residentKiB() - before, 4096);
}

TEST(WindowProcess, DrawsWithoutDepthOrStencilBuffers)
{
    runAfresh("DrawsWithoutDepthOrStencilBuffers");
}

TEST(WindowProcess, HeapForTheStartAndAfter)
{
    if (const std::string why = heapUnchecked(); !why.empty())
        GTEST_SKIP() << why;
    runAfresh("AThreadFillsTheStartsHeapInLargePages");
    runAfresh("ABurstOfBlocksFreedAfterTheStartGoesBack");
}
