#include "app/AppWindow.h"

#include "app/AppCommands.h"
#include "app/StoreProjectSource.h"
#include "client/core/EngineHandle.h"
#include "design/brand/BrandImageCache.h"
#include "design/env/SystemAppearance.h"
#include "design/env/ThemeProvider.h"
#include "design/env/ThemeSettings.h"
#include "design/env/ProblemReporter.h"
#include "features/shell/appearance/AppearanceChoices.h"
#include "features/shell/monitor/EngineMonitor.h"
#include "features/shell/root/AppVersion.h"
#include "features/shell/root/RootModel.h"
#include "features/shell/updates/Updater.h"
#include "platform/fonts/FontConfigurationStart.h"
#include "platform/process/StartHeap.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QTranslator>

namespace pindrel {

namespace {

UpdaterSetup updaterSetup(std::shared_ptr<QSettings> settings)
{
    UpdaterSetup setup;
    setup.settings = std::move(settings);
    return setup;
}

EngineMonitorSetup monitorSetup(EngineMonitorSetup setup, std::shared_ptr<QSettings> settings)
{
    setup.settings = std::move(settings);
    return setup;
}

} // namespace

AppWindow::AppWindow(DaemonClient client, std::unique_ptr<QSettings> settings, QObject* parent)
    : AppWindow(std::move(client), std::move(settings), EngineMonitorSetup{})
{
    setParent(parent);
}

AppWindow::AppWindow(DaemonClient client, std::unique_ptr<QSettings> settings, EngineMonitorSetup monitor)
    : QObject(nullptr),
      client_(std::move(client)),
      handle_(std::make_unique<EngineHandle>(client_)),
      settings_(settings ? std::move(settings) : std::make_unique<QSettings>()),
      themeSettings_(std::make_unique<ThemeSettings>(*settings_)),
      system_(std::make_unique<DesktopPortalAppearance>()),
      updater_(std::make_unique<Updater>(updaterSetup(settings_), client_)),
      monitor_(std::make_unique<EngineMonitor>(client_, monitorSetup(std::move(monitor), settings_))),
      store_(std::make_unique<ProjectStore>(client_, settings_)),
      projects_(std::make_unique<StoreProjectSource>(*store_)),
      root_(std::make_unique<RootModel>(projects_.get(), appVersion())),
      appearance_(std::make_unique<AppearanceChoices>(*themeSettings_)),
      commands_(std::make_unique<AppCommands>(updater_->canCheckForUpdates(),
                                                [this] { updater_->checkForUpdates(); })),
      reporter_(std::make_unique<ProblemReporter>(
          [this](const QString& text) { root_->reportProblem(text, monitor_->version()); })),
      engine_(std::make_unique<QQmlEngine>())
{
    engine_->addImportPath(QStringLiteral("qrc:/"));
}

AppWindow::~AppWindow()
{
    // The views go first: they are bound to the models below.
    window_.reset();
    engine_.reset();
}

void AppWindow::startMonitor()
{
    if (monitorStarted_)
        return;
    monitorStarted_ = true;
    root_->setEngineReachable(monitor_->isReachable());
    connect(monitor_.get(), &EngineMonitor::isReachableChanged, root_.get(),
            [this] { root_->setEngineReachable(monitor_->isReachable()); });
    monitor_->run();
}

bool AppWindow::show()
{
    // The engine's first reading is under way while the views load.
    startMonitor();
    // The design module registers the theme on its first import.
    QQmlComponent importer(engine_.get());
    importer.setData("import QtQml\nimport Pindrel.Design\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject>(importer.create());
    ThemeProvider* theme = ThemeProvider::of(*engine_);
    theme->bind(themeSettings_.get(), system_.get());
    // The sidebar's wordmark is decoded on another core while the views below load.
    BrandImageCache::logo().prefetch(theme->dark() ? Appearance::dark : Appearance::light);

    // Qt's own texts (the file dialog's, the text fields' menus) in the user's language.
    if (auto texts = std::make_unique<QTranslator>();
        texts->load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(".qm"))) {
        QCoreApplication::installTranslator(texts.get());
        qtTexts_ = std::move(texts);
    }
    // A plain engine, not the application engine: that one sends the address of every document and image
    // through a file selector, which looks each up again under "+" folders, and the window has no variants.
    QQmlComponent main(engine_.get(), QUrl(QStringLiteral("qrc:/Pindrel/App/Main.qml")));
    // The views lay out their texts as they are made.
    awaitFontConfiguration();
    std::unique_ptr<QObject> made(main.createWithInitialProperties(
        {{QStringLiteral("root"), QVariant::fromValue(root_.get())},
         {QStringLiteral("monitor"), QVariant::fromValue<QObject*>(monitor_.get())},
         {QStringLiteral("engine"), QVariant::fromValue<QObject*>(handle_.get())},
         {QStringLiteral("appearance"), QVariant::fromValue(appearance_.get())},
         {QStringLiteral("projects"), QVariant::fromValue<QObject*>(store_.get())},
         {QStringLiteral("commands"), QVariant::fromValue(commands_.get())},
         {QStringLiteral("updater"), QVariant::fromValue(updater_.get())},
         {QStringLiteral("problemReporter"), QVariant::fromValue(reporter_.get())}}));
    window_.reset(qobject_cast<QQuickWindow*>(made.get()));
    if (!window_) {
        for (const QQmlError& error : main.errors())
            qWarning().noquote() << error.toString();
        return false;
    }
    made.release();
    // Views made a piece at a time (lists' rows beyond the edge) are made between the window's frames.
    engine_->setIncubationController(window_->incubationController());
    connect(window_.get(), &QQuickWindow::frameSwapped, this, &settleHeapAfterTheStart, Qt::SingleShotConnection);
    // Asked for once the views are made: the active project's screen built before the first frame held that
    // frame, and the engine's first reading behind it.
    projects_->load();
    updater_->finishPendingUpdate();
    return true;
}

QQuickWindow* AppWindow::window() const { return window_.get(); }

void AppWindow::raise()
{
    if (auto* w = window()) {
        w->show();
        w->raise();
        w->requestActivate();
    }
}

void AppWindow::close()
{
    if (auto* w = window())
        w->close();
}

} // namespace pindrel
