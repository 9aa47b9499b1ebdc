#pragma once
// The notifications screen's words and rules: the event kinds it offers, the delivery line (can anything
// deliver?) and the proof line (has a notice ever arrived?).

#include "design/theme/StatusRole.h"
#include "records/notifications/NotificationSettings.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel::notificationtext {

/// One status line: a callout's text, role and whether it offers "Contact support". No line has no text.
struct Line {
    Q_GADGET
    QML_VALUE_TYPE(noticeLine)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int role READ roleValue CONSTANT)
    Q_PROPERTY(bool reportable MEMBER reportable CONSTANT)
    Q_PROPERTY(bool opensSettings MEMBER opensSettings CONSTANT)
public:
    QString text;
    StatusRole role = StatusRole::neutral;
    bool reportable = false;
    /// The line offers "Open System Settings" beside it.
    bool opensSettings = false;

    int roleValue() const { return static_cast<int>(role); }
    bool operator==(const Line&) const = default;
};

/// Whether the tray program can deliver, when it cannot or might not; none when all is well.
std::optional<Line> deliveryLine(const NotificationChannel& channel);
/// Whether a notice was ever proved to arrive; none while the delivery line speaks for the channel.
std::optional<Line> proofLine(const NotificationSettings& settings, const QLocale& locale = QLocale::system());

QString testTitle(bool testing);
/// The test button's tool tip: why it would not arrive while the tray program is not running.
QString testHelp(bool trayRunning);
QString saved();
QString testDelivered();
/// The tray program did not report the test within `seconds`.
QString testNotReported(qint64 seconds);

} // namespace pindrel::notificationtext

namespace pindrel {

/// The fixed words of the notifications screen for its views.
class NotificationsWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString save MEMBER save CONSTANT)
    Q_PROPERTY(QString eventsTitle MEMBER eventsTitle CONSTANT)
    Q_PROPERTY(QString whenTitle MEMBER whenTitle CONSTANT)
    Q_PROPERTY(QString enabledLabel MEMBER enabledLabel CONSTANT)
    Q_PROPERTY(QString onlyProblems MEMBER onlyProblems CONSTANT)
    Q_PROPERTY(QString onlyProblemsDetail MEMBER onlyProblemsDetail CONSTANT)
    Q_PROPERTY(QString everything MEMBER everything CONSTANT)
    Q_PROPERTY(QString everythingDetail MEMBER everythingDetail CONSTANT)
    Q_PROPERTY(QString everythingCaution MEMBER everythingCaution CONSTANT)
    Q_PROPERTY(QString openSettings MEMBER openSettings CONSTANT)
    /// Maps {kind, title, detail, symbol}, in the order the screen offers them.
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)

public:
    using QObject::QObject;

    QVariantList choices() const;

    const QString title = QStringLiteral("Notifications");
    const QString subtitle = QStringLiteral("Tells you in the notification area what became of work you were not watching.");
    const QString save = QStringLiteral("Save");
    const QString eventsTitle = QStringLiteral("Tell me about");
    const QString whenTitle = QStringLiteral("When");
    const QString enabledLabel = QStringLiteral("Send notifications about this project");
    const QString onlyProblems = QStringLiteral("Only problems");
    const QString onlyProblemsDetail = QStringLiteral("Failures, stops and interruptions, and a stream that recovers");
    const QString everything = QStringLiteral("Everything");
    const QString everythingDetail = QStringLiteral("Including runs that finished normally");
    const QString everythingCaution = QStringLiteral(
        "Most runs succeed. Being told about all of them is how the one that matters gets skimmed past.");
    const QString openSettings = QStringLiteral("Open System Settings");
};

} // namespace pindrel
