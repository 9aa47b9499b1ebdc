/*
 * Builds the version text from a short version and a build, either of which may be absent.
 */
#include "features/shell/root/AppVersion.h"

#include "client/support/ApplicationVersion.h"

namespace pindrel {

std::optional<QString> appVersionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build)
{
    if (!shortVersion)
        return std::nullopt;
    // Short "1.2" with build "7" gives "v1.2 (Build 7)"; with build "1.2" it gives just "v1.2".
    if (build && *build != *shortVersion)
        return QStringLiteral("v") + *shortVersion + QStringLiteral(" (Build ") + *build + QStringLiteral(")");
    return QStringLiteral("v") + *shortVersion;
}

std::optional<QString> appVersion()
{
    return appVersionText(applicationShortVersion(), applicationBuild());
}

} // namespace pindrel
