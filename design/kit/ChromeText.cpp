/*
 * Builds the version line, first turning a loosely typed QML value into an optional text.
 */
#include "design/kit/ChromeText.h"

namespace pindrel {

QString engineVersionsLine(const std::optional<QString>& appVersion, const QString& version)
{
    return QStringLiteral("Pindrel ") + appVersion.value_or(QStringLiteral("unknown")) + QStringLiteral(", engine ")
        + version;
}

QString ChromeText::versionsTooltip(const QVariant& appVersion, const QString& version) const
{
    // Undefined arrives as an invalid variant and null as a null one; both read "unknown".
    const bool present = appVersion.isValid() && !appVersion.isNull();
    return engineVersionsLine(present ? std::optional<QString>(appVersion.toString()) : std::nullopt, version);
}

} // namespace pindrel
