#include "app/AppWindow.h"

#include "app/AppCommands.h"
#include "app/StoreProjectSource.h"
#include "client/core/EngineHandle.h"
#include "design/brand/BrandImageCache.h"
#include "design/env/SystemAppearance.h"
#include "design/env/ThemeProvider.h"
#include "design/env/ThemeSettings.h"
#include "design/kit/ProblemReporter.h"
#include "features/shell/appearance/AppearanceChoices.h"
#include "features/shell/monitor/EngineMonitor.h"
#include "features/shell/root/AppVersion.h"
#include "features/shell/root/RootModel.h"
#include "features/shell/updates/Updater.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

namespace pindrel {

namespace {

UpdaterSetup updaterSetup(std::shared_ptr<QSettings> settings)
{
    UpdaterSetup setup;
    setup.settings = std::move(settings);
    return setup;
}

EngineMonitorSetup monitorSetup(std::shared_ptr<QSettings> settings)
{
    EngineMonitorSetup setup;
    setup.settings = std::move(settings);
    return setup;
}

} // namespace

AppWindow::AppWindow(DaemonClient client, std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent),
      client_(std::move(client)),
      handle_(std::make_unique<EngineHandle>(client_)),
      settings_(settings ? std::move(settings) : std::make_unique<QSettings>()),
      themeSettings_(std::make_unique<ThemeSettings>(*settings_)),
      system_(std::make_unique<DesktopPortalAppearance>()),
      updater_(std::make_unique<Updater>(updaterSetup(settings_), client_)),
      monitor_(std::make_unique<EngineMonitor>(client_, monitorSetup(settings_))),
      store_(std::make_unique<ProjectStore>(client_, settings_)),
      projects_(std::make_unique<StoreProjectSource>(*store_)),
      root_(std::make_unique<RootModel>(projects_.get(), appVersion())),
      appearance_(std::make_unique<AppearanceChoices>(*themeSettings_)),
      commands_(std::make_unique<AppCommands>(updater_->canCheckForUpdates(),
                                                [this] { updater_->checkForUpdates(); })),
      reporter_(std::make_unique<ProblemReporter>(
          [this](const QString& text) { root_->reportProblem(text, monitor_->version()); })),
      engine_(std::make_unique<QQmlApplicationEngine>())
{
    engine_->addImportPath(QStringLiteral("qrc:/"));
}

AppWindow::~AppWindow()
{
    // The views go first: they are bound to the models below.
    engine_.reset();
}

bool AppWindow::show()
{
    // The design module registers the theme on its first import.
    QQmlComponent importer(engine_.get());
    importer.setData("import QtQml\nimport Pindrel.Design\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject>(importer.create());
    ThemeProvider* theme = ThemeProvider::of(*engine_);
    theme->bind(themeSettings_.get(), system_.get());
    // The sidebar's wordmark is decoded on another core while the views below load.
    BrandImageCache::logo().prefetch(theme->dark() ? Appearance::dark : Appearance::light);

    engine_->setInitialProperties({{QStringLiteral("root"), QVariant::fromValue(root_.get())},
                                   {QStringLiteral("monitor"), QVariant::fromValue<QObject*>(monitor_.get())},
                                   {QStringLiteral("engine"), QVariant::fromValue<QObject*>(handle_.get())},
                                   {QStringLiteral("appearance"), QVariant::fromValue(appearance_.get())},
                                   {QStringLiteral("projects"), QVariant::fromValue<QObject*>(store_.get())},
                                   {QStringLiteral("commands"), QVariant::fromValue(commands_.get())},
                                   {QStringLiteral("updater"), QVariant::fromValue(updater_.get())},
                                   {QStringLiteral("problemReporter"), QVariant::fromValue(reporter_.get())}});
    engine_->load(QUrl(QStringLiteral("qrc:/Pindrel/App/Main.qml")));
    if (!window())
        return false;

    root_->setEngineReachable(monitor_->isReachable());
    connect(monitor_.get(), &EngineMonitor::isReachableChanged, root_.get(),
            [this] { root_->setEngineReachable(monitor_->isReachable()); });
    monitor_->run();
    projects_->load();
    updater_->finishPendingUpdate();
    return true;
}

QQuickWindow* AppWindow::window() const
{
    const auto roots = engine_->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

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
