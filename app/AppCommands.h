#pragma once
// The window's menu commands: About, "Check for Updates…" and the Help menu.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pindrel {

class AppCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root builds the window's commands.")
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString aboutItem READ aboutItem CONSTANT)
    Q_PROPERTY(QString credits READ credits CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates CONSTANT)
    /// Why the last link could not be opened (no web browser took it); empty when none failed.
    Q_PROPERTY(QString openFailure READ openFailure NOTIFY openFailureChanged)
public:
    /// Opens a link; false when nothing could open it.
    using UrlOpener = std::function<bool(const QUrl&)>;

    /// `canCheckForUpdates` is read once, as the commands are built; `checkForUpdates` runs the
    /// update controller's check.
    AppCommands(bool canCheckForUpdates, std::function<void()> checkForUpdates, UrlOpener openUrl = {},
                QObject* parent = nullptr);

    static QString productName() { return QStringLiteral("Pindrel-VORL Desktop"); }
    static QString aboutItem() { return QStringLiteral("About ") + productName(); }
    static QString credits();
    /// "Version 0.1.0 (Build 12)", from the version set at start.
    static QString versionLine();
    bool canCheckForUpdates() const { return canCheck_; }

    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void openHelp();
    /// A support request with no screen and no engine version.
    Q_INVOKABLE void contactSupport();
    static QUrl contactSupportUrl();
    QString openFailure() const { return openFailure_; }
    Q_INVOKABLE void dismissOpenFailure();

signals:
    void openFailureChanged();

private:
    void open(const QUrl& url, const QString& what);
    void setOpenFailure(const QString& text);

    bool canCheck_;
    std::function<void()> check_;
    UrlOpener openUrl_;
    QString openFailure_;
};

} // namespace pindrel
