#pragma once
// The notifications screen's model: one project's notice settings as the engine last sent them, with the
// user's unsaved edits; read, save and test (save, ask for a test notice, then re-read every second for up
// to 15 s until the tray program has reported on it). The screen's refresh loop reloads every 20 s while
// nothing is being saved or tested.
//
// Lives on the GUI thread; engine calls run off it (EngineWork) and land back here; waits run on an
// AlarmClock. A reload keeps the fields the user has edited and not saved.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "platform/process/AlarmClock.h"
#include "features/notifications/text/NotificationsText.h"
#include "records/notifications/NotificationSettings.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pindrel {

class NotificationsModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool testing READ testing NOTIFY testingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString note READ noteText NOTIFY noteChanged)

    // The settings as the screen edits them.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY settingsChanged)
    Q_PROPERTY(QString sendWhen READ sendWhen WRITE setSendWhen NOTIFY settingsChanged)
    Q_PROPERTY(QStringList events READ events NOTIFY settingsChanged)
    Q_PROPERTY(bool channelRunning READ channelRunning NOTIFY settingsChanged)

    // Derived for the view.
    Q_PROPERTY(QString testTitle READ testTitle NOTIFY testingChanged)
    Q_PROPERTY(QString testHelp READ testHelp NOTIFY settingsChanged)
    Q_PROPERTY(bool canTest READ canTest NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    /// A line with no text when there is none.
    Q_PROPERTY(pindrel::notificationtext::Line delivery READ delivery NOTIFY stateChanged)
    Q_PROPERTY(pindrel::notificationtext::Line proof READ proof NOTIFY stateChanged)

public:
    static constexpr std::chrono::seconds kTestPatience{15};
    static constexpr std::chrono::seconds kTestStep{1};
    static constexpr std::chrono::seconds kRefresh{20};

    explicit NotificationsModel(QObject* parent = nullptr);
    ~NotificationsModel() override;

    /// The clock of the test's waits and the refresh loop; the boot clock by default.
    void setClock(std::shared_ptr<AlarmClock> clock) { clock_ = std::move(clock); }

    const NotificationSettings& settings() const { return settings_; }
    bool loaded() const { return loaded_; }
    bool busy() const { return busy_; }
    bool testing() const { return testing_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<QString>& note() const { return note_; }
    QString errorText() const { return error_.value_or(QString()); }
    QString noteText() const { return note_.value_or(QString()); }

    bool enabled() const { return settings_.enabled; }
    void setEnabled(bool enabled);
    QString sendWhen() const { return QString::fromStdString(settings_.sendWhen); }
    void setSendWhen(const QString& sendWhen);
    QStringList events() const;
    Q_INVOKABLE bool wants(const QString& kind) const { return settings_.wants(kind.toStdString()); }
    /// Turns a kind on or off, keeping the chosen kinds in their canonical order.
    Q_INVOKABLE void toggle(const QString& kind);
    bool channelRunning() const { return settings_.channel.running; }

    QString testTitle() const;
    QString testHelp() const;
    bool canTest() const { return !busy_ && loaded_ && settings_.channel.running; }
    bool canSave() const { return !busy_ && loaded_; }
    notificationtext::Line delivery() const;
    notificationtext::Line proof() const;

    /// One read of the settings; keeps unsaved edits.
    Q_INVOKABLE void load();
    /// Saves the settings as edited.
    Q_INVOKABLE void save();
    /// Saves, asks for a test notice and waits for the tray program's report.
    Q_INVOKABLE void test();
    /// The screen's loop: a read now, then one every 20 s unless a save or test is running.
    Q_INVOKABLE void startRefresh();
    /// Opens the desktop's notification settings for the tray program.
    Q_INVOKABLE void openSystemSettings() const;

signals:
    void loadedChanged();
    void busyChanged();
    void testingChanged();
    void errorChanged();
    void noteChanged();
    /// Every assignment of the settings.
    void settingsChanged();
    /// Anything the derived values read changed.
    void stateChanged();
    /// A read, save or test ended, either way.
    void loadFinished();
    void saveFinished();
    void testFinished();

private:
    enum Field { fieldEnabled, fieldSendWhen, fieldEvents, fieldCount };

    AlarmClock& clock();
    void setSettings(NotificationSettings settings);
    /// A read's settings with the fields edited since the last save laid over them.
    NotificationSettings withEdits(NotificationSettings read) const;
    void edited(Field field);
    void setBusy(bool busy);
    void setTesting(bool testing);
    void setError(std::optional<QString> error);
    void setNote(std::optional<QString> note);
    void setLoaded();

    void askForTest(std::optional<Timestamp> before);
    void waitForReport(std::optional<Timestamp> before, AlarmClock::TimePoint deadline);
    void read(std::function<void()> then);
    void failTest(const std::exception_ptr& error);
    void endTest();
    void refreshNow();
    void refreshLater();

    std::shared_ptr<AlarmClock> clock_;
    NotificationSettings settings_ = NotificationSettings::unset();
    bool loaded_ = false;
    bool busy_ = false;
    bool testing_ = false;
    std::optional<QString> error_;
    std::optional<QString> note_;
    // Edits are numbered; a field is unsaved while its last edit is newer than the last save that sent it.
    std::uint64_t editCounter_ = 0;
    std::uint64_t editOf_[fieldCount] = {};
    std::uint64_t savedUpTo_ = 0;
    std::unique_ptr<Alarm> testAlarm_;
    std::unique_ptr<Alarm> refreshAlarm_;
    bool refreshing_ = false;
    EngineJobs jobs_{this};
};

} // namespace pindrel
