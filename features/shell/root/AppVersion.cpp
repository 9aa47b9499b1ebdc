#include "features/shell/root/AppVersion.h"

#include <QCoreApplication>
#include <QVariant>

namespace pindrel {

namespace {
constexpr const char* buildProperty = "pindrelBuild";
}

std::optional<QString> appVersionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build)
{
    if (!shortVersion)
        return std::nullopt;
    if (build && *build != *shortVersion)
        return QStringLiteral("v") + *shortVersion + QStringLiteral(" (Build ") + *build + QStringLiteral(")");
    return QStringLiteral("v") + *shortVersion;
}

void setApplicationVersion(const QString& shortVersion, const QString& build)
{
    QCoreApplication::setApplicationVersion(shortVersion);
    if (auto* app = QCoreApplication::instance())
        app->setProperty(buildProperty, build);
}

std::optional<QString> appVersion()
{
    const QString shortVersion = QCoreApplication::applicationVersion();
    if (shortVersion.isEmpty())
        return std::nullopt;
    std::optional<QString> build;
    if (auto* app = QCoreApplication::instance()) {
        const QVariant value = app->property(buildProperty);
        if (value.typeId() == QMetaType::QString)
            build = value.toString();
    }
    return appVersionText(shortVersion, build);
}

} // namespace pindrel
