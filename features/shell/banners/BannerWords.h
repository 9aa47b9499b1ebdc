/*
 * Supplies QML with the wording for the engine-down banner, the development key store notice, the
 * offer to start at login and the restart controls. The fixed texts are static functions, so C++
 * can use them without an instance, while QML reads them as properties of the singleton. Two texts
 * depend on input and are invokable methods instead. The object keeps no state of its own, and
 * deciding when a text applies is left to the caller.
 */
#pragma once
// The engine banners' texts.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// The properties are CONSTANT, so a binding does not update after its first read; a text that has
// to change while the app runs would need a notify signal. The literals do not pass through tr(),
// so an installed translator leaves them as they are.
class BannerWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString engineDownTitle READ engineDownTitle CONSTANT)
    Q_PROPERTY(QString engineDownHint READ engineDownHint CONSTANT)
    Q_PROPERTY(QString startEngine READ startEngine CONSTANT)
    Q_PROPERTY(QString starting READ starting CONSTANT)
    Q_PROPERTY(QString devKeyStoreTitle READ devKeyStoreTitle CONSTANT)
    Q_PROPERTY(QString devKeyStoreBody READ devKeyStoreBody CONSTANT)
    Q_PROPERTY(QString offerTitle READ offerTitle CONSTANT)
    Q_PROPERTY(QString turnOn READ turnOn CONSTANT)
    Q_PROPERTY(QString turningOn READ turningOn CONSTANT)
    Q_PROPERTY(QString notNow READ notNow CONSTANT)
    Q_PROPERTY(QString never READ never CONSTANT)
    Q_PROPERTY(QString neverHelp READ neverHelp CONSTANT)
    Q_PROPERTY(QString restartApp READ restartApp CONSTANT)
    Q_PROPERTY(QString restartAppNote READ restartAppNote CONSTANT)
    Q_PROPERTY(QString restartEngine READ restartEngine CONSTANT)
    Q_PROPERTY(QString restartEngineNote READ restartEngineNote CONSTANT)
public:
    using QObject::QObject;

    static QString engineDownTitle() { return QStringLiteral("Pindrel's sync engine is not running."); }
    static QString engineDownHint() { return QStringLiteral("Connections cannot be reached or created until it starts."); }
    static QString startEngine() { return QStringLiteral("Start Engine"); }
    static QString starting() { return QStringLiteral("Starting\u2026"); }
    static QString devKeyStoreTitle() { return QStringLiteral("Development build \u2014 credentials are not in the keyring"); }
    static QString devKeyStoreBody()
    {
        // The compiler joins these pieces directly, so each one but the last must end with its own
        // space.
        return QStringLiteral("The data key is in a file protected by permissions alone, because an ad-hoc signature "
                              "changes every rebuild and would prompt for keyring access each time. Release builds "
                              "use the keyring.");
    }
    static QString offerTitle() { return QStringLiteral("The engine does not run with Pindrel closed"); }
    static QString turnOn() { return QStringLiteral("Start the engine at login"); }
    static QString turningOn() { return QStringLiteral("Starting at login\u2026"); }
    static QString notNow() { return QStringLiteral("Not now"); }
    static QString never() { return QStringLiteral("Don't ask again"); }
    static QString neverHelp() { return QStringLiteral("Preferences \u2192 Unattended operation still has the control"); }
    static QString restartApp() { return QStringLiteral("Restart Pindrel"); }
    static QString restartAppNote() { return QStringLiteral("The engine keeps running. Nothing in flight is interrupted."); }
    static QString restartEngine() { return QStringLiteral("Restart the engine"); }
    static QString restartEngineNote()
    {
        // Nothing in this class checks for a running job; the wording has to be kept true to how
        // the restart behaves.
        return QStringLiteral("Refused while a job is running, so a restart cannot lose work.");
    }

    /// The engine-down banner's second line: the last start's failure in full, else the hint.
    Q_INVOKABLE QString engineDownDetail(const QVariant& startFailure) const;
    /// The offer's paragraph: the gap followed directly by the system tray sentence.
    Q_INVOKABLE QString offerText(const QString& gap) const
    {
        // The literal starts with a space and gap is used unchanged, so gap should be a finished
        // sentence: "Jobs wait." gives "Jobs wait. Starting it at login also puts Pindrel in the
        // system tray."
        return gap + QStringLiteral(" Starting it at login also puts Pindrel in the system tray.");
    }
};

} // namespace pindrel
