#pragma once
// Texts of the window chrome (sidebar, engine status card, top bar) that tests reach.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

/// The status card's version tooltip: "Pindrel " + the app version or "unknown", ", engine " + version.
QString engineVersionsLine(const std::optional<QString>& appVersion, const QString& version);

class ChromeText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString engineCardTitle READ engineCardTitle CONSTANT)
    Q_PROPERTY(QString quietNote READ quietNote CONSTANT)
    Q_PROPERTY(QString searchHint READ searchHint CONSTANT)
public:
    using QObject::QObject;

    static QString engineCardTitle() { return QStringLiteral("Sync Engine"); }
    static QString quietNote()
    {
        return QStringLiteral("Nothing new for a while \u2014 still connected and waiting on the server.");
    }
    static QString searchHint() { return QStringLiteral("Ctrl+K"); }

    /// `appVersion` is a text or undefined/null for none.
    Q_INVOKABLE QString versionsTooltip(const QVariant& appVersion, const QString& version) const;
    /// Section titles are shown in capitals; the stored title stays as given.
    Q_INVOKABLE QString sectionHeading(const QString& title) const { return title.toUpper(); }
};

} // namespace pindrel
