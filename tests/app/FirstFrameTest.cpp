// The window's first frame builds what it shows and no more: libraries that only later screens need are not
// loaded by then, nor parts that stand in for something shown or that only a screen reader reads. What a process has loaded stays loaded, so the window is drawn in a process of its own,
// started afresh: this program again, running only the check below.
#include "app/AppWindow.h"
#include "design/brand/BrandImage.h"
#include "design/env/ThemeSettings.h"
#include "design/kit/SidebarSections.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QJsonObject>
#include <QPluginLoader>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

QStringList loadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString name = QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1)).section(u'/', -1);
        if (name.contains(QLatin1String(".so")) && !names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

// Run only by the test below, in a new process. Dark, the look in which the sidebar's glow has colour.
TEST(DISABLED_FirstFrameInANewProcess, LoadsNoLibraryOnlyLaterScreensNeed)
{
    test::FakeEngine silent;
    QTemporaryDir dir;
    auto settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    ThemeSettings(*settings).setSelection({Accent::violet, AppearancePreference::dark, Ambience::aurora});
    AppWindow app(DaemonClient(silent.path()), std::move(settings));
    ASSERT_TRUE(app.show());
    QSignalSpy drawn(app.window(), &QQuickWindow::frameSwapped);
    ASSERT_TRUE(drawn.wait(test::kWaitLimitMs));

    // Each of the window's modules is registered once, by the object the build links for it: a program that
    // imported them again had every plugin look-up (each accessible class, each module import) read every
    // module's description twice.
    QStringList plugins;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        plugins << plugin.metaData().value(QLatin1String("className")).toString();
    const QStringList once(QSet<QString>(plugins.begin(), plugins.end()).values());
    EXPECT_EQ(plugins.size(), once.size()) << plugins.join(u' ').toStdString();
    EXPECT_TRUE(plugins.contains(QLatin1String("Pindrel_AppPlugin")));

    // No address of a document or image went through a file selector on its way: the window has no
    // file-selected variants, and each look-up walks every resource the program holds.
    EXPECT_TRUE(qmlEngine(app.window())->urlInterceptors().isEmpty());

    const QStringList loaded = loadedLibraries();
    // The sidebar's glow was the one user of the shapes module on the first screen.
    for (const char* later : {"libQt6QuickShapes", "libqmlshapesplugin"})
        EXPECT_TRUE(loaded.filter(QLatin1String(later)).isEmpty()) << later << " is loaded by the first frame";
    // Nor does it show figures: the tabular copy of the interface face, whose registering makes Qt build
    // its font list anew, waits for the first screen that does.
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("Intab")));

    // The wordmark shows: the mark that would stand in for it is not made. No screen reader listens: the
    // sidebar's headings and rows make no accessibility object.
    const QQuickWindow* window = app.window();
    const QList<BrandImage*> images = window->findChildren<BrandImage*>();
    ASSERT_FALSE(images.isEmpty());
    for (const BrandImage* image : images)
        EXPECT_EQ(image->kind(), BrandImage::Kind::Logo) << "a mark was made behind the wordmark";
    const auto* sections = window->findChild<SidebarSections*>();
    ASSERT_TRUE(sections);
    int accessibles = 0;
    for (const QObject* part : sections->findChildren<QObject*>())
        accessibles += part->inherits("QQuickAccessibleAttached");
    EXPECT_EQ(accessibles, 0);
    // Nor do the icons, anywhere in the window.
    int icons = 0;
    const auto visit = [&icons](const auto& self, const QQuickItem* item) -> void {
        if (QByteArray(item->metaObject()->className()).startsWith("SymbolIcon")) {
            ++icons;
            for (const QObject* part : item->children())
                EXPECT_FALSE(part->inherits("QQuickAccessibleAttached")) << "an icon made an accessibility object";
        }
        for (const QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, window->contentItem());
    EXPECT_GT(icons, 0);
}

TEST(FirstFrame, LoadsNoLibraryOnlyLaterScreensNeed)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs its one test whole, whatever shard this process is.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DISABLED_FirstFrameInANewProcess.*")});
    ASSERT_TRUE(child.waitForFinished(test::kWaitLimitMs));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}
