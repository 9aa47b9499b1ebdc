/*
 * Keeps the short version in QCoreApplication's static field and the build in a dynamic property
 * of the application object, so that object must exist before the build can be set or read.
 */
#include "client/support/ApplicationVersion.h"

#include <QCoreApplication>
#include <QVariant>

namespace pindrel {

namespace {
constexpr const char* buildProperty = "pindrelBuild";
}

void setApplicationVersion(const QString& shortVersion, const QString& build)
{
    QCoreApplication::setApplicationVersion(shortVersion);
    if (auto* app = QCoreApplication::instance())
        app->setProperty(buildProperty, build);
}

std::optional<QString> applicationShortVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

std::optional<QString> applicationBuild()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return std::nullopt;
    const QVariant value = app->property(buildProperty);
    // A property that was not set reads as an invalid QVariant, so an empty build still counts as
    // set.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace pindrel
