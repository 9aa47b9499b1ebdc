/*
 * Holds the preferences page's wording in two forms. Free functions give the words that depend on
 * a failure or on the tray item, and a QML singleton offers the fixed ones. Its properties read
 * const fields of the same name directly through MEMBER, with no getters; CONSTANT tells QML that
 * they never change, so they need no notify signal. A new text therefore takes two entries, the
 * Q_PROPERTY and the field, and a property without its field does not compile.
 */
#pragma once
// The preferences page's words: the fixed ones for its views, and the tray panel's lines, which follow
// whether the tray item shows.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>

namespace pindrel::preferencestext {

/// A failed engine call as the page's error line says it.
QString failure(const std::exception_ptr& failure);

/// The tray panel's pill.
QString trayStatus(bool showing);
/// The tray panel's line under its controls, and that line's tool tip.
QString trayLine(bool showing);
QString trayHelp(bool showing);
/// The tray item was brought back.
QString trayBack();

} // namespace pindrel::preferencestext

namespace pindrel {

/// The fixed words of the preferences page for its views.
class PreferencesWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The page.
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString unattendedTitle MEMBER unattendedTitle CONSTANT)
    Q_PROPERTY(QString trayTitle MEMBER trayTitle CONSTANT)
    Q_PROPERTY(QString exportsTitle MEMBER exportsTitle CONSTANT)
    Q_PROPERTY(QString logTitle MEMBER logTitle CONSTANT)
    Q_PROPERTY(QString removeTitle MEMBER removeTitle CONSTANT)
    Q_PROPERTY(QString asking MEMBER asking CONSTANT)
    Q_PROPERTY(QString logLabel MEMBER logLabel CONSTANT)
    Q_PROPERTY(QString refusalsLabel MEMBER refusalsLabel CONSTANT)
    Q_PROPERTY(QString showLog MEMBER showLog CONSTANT)
    Q_PROPERTY(QString logHelp MEMBER logHelp CONSTANT)
    Q_PROPERTY(QString noLog MEMBER noLog CONSTANT)
    Q_PROPERTY(QString removalSummary MEMBER removalSummary CONSTANT)
    Q_PROPERTY(QString showRemoval MEMBER showRemoval CONSTANT)
    Q_PROPERTY(QString removedBullet MEMBER removedBullet CONSTANT)
    Q_PROPERTY(QString canQuit MEMBER canQuit CONSTANT)
    // The agent panel.
    Q_PROPERTY(QString turnOff MEMBER turnOff CONSTANT)
    Q_PROPERTY(QString turnOffHelp MEMBER turnOffHelp CONSTANT)
    Q_PROPERTY(QString startAtLogin MEMBER startAtLogin CONSTANT)
    Q_PROPERTY(QString startAtLoginHelp MEMBER startAtLoginHelp CONSTANT)
    Q_PROPERTY(QString restart MEMBER restart CONSTANT)
    Q_PROPERTY(QString restartHelp MEMBER restartHelp CONSTANT)
    Q_PROPERTY(QString stop MEMBER stop CONSTANT)
    Q_PROPERTY(QString stopHelp MEMBER stopHelp CONSTANT)
    // The stopped engine.
    Q_PROPERTY(QString notRunning MEMBER notRunning CONSTANT)
    Q_PROPERTY(QString notRunningLine MEMBER notRunningLine CONSTANT)
    Q_PROPERTY(QString startEngine MEMBER startEngine CONSTANT)
    // The exports panel.
    Q_PROPERTY(QString folderLabel MEMBER folderLabel CONSTANT)
    Q_PROPERTY(QString chooseFolder MEMBER chooseFolder CONSTANT)
    Q_PROPERTY(QString useDefault MEMBER useDefault CONSTANT)
    Q_PROPERTY(QString chooserTitle MEMBER chooserTitle CONSTANT)
    Q_PROPERTY(QString chooserAccept MEMBER chooserAccept CONSTANT)
    // The tray panel.
    Q_PROPERTY(QString comesBack MEMBER comesBack CONSTANT)
    Q_PROPERTY(QString showInTray MEMBER showInTray CONSTANT)
    // Removal.
    Q_PROPERTY(QString removalIntro MEMBER removalIntro CONSTANT)
    Q_PROPERTY(QString exportsAtRisk MEMBER exportsAtRisk CONSTANT)
    Q_PROPERTY(QString deleteData MEMBER deleteData CONSTANT)
    Q_PROPERTY(QString removeButton MEMBER removeButton CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)

public:
    using QObject::QObject;

    // The fields are const and set as the object is built, which is what lets them be public and
    // their properties CONSTANT. A text that has to vary at run time does not belong here but in a
    // function such as trayStatus.
    const QString title = QStringLiteral("Preferences");
    const QString subtitle = QStringLiteral("Settings for this computer, not for a project.");
    const QString unattendedTitle = QStringLiteral("Unattended operation");
    const QString trayTitle = QStringLiteral("System tray");
    const QString exportsTitle = QStringLiteral("Exports");
    const QString logTitle = QStringLiteral("Engine log");
    const QString removeTitle = QStringLiteral("Remove Pindrel");
    // The escape stands for a single ellipsis character and keeps the source file plain ASCII.
    const QString asking = QStringLiteral("Asking the engine\u2026");
    const QString logLabel = QStringLiteral("Log");
    const QString refusalsLabel = QStringLiteral("Refusals");
    const QString showLog = QStringLiteral("Show in File Manager");
    const QString logHelp = QStringLiteral("Written whenever the engine runs under systemd. A sync that did not "
                                           "happen says why here, which is the point of having it at all.");
    // The log paths reach the page through agentPanelFacts, which takes them from the agent's
    // report, so without an answer there is no path to show and this explains the gap.
    const QString noLog = QStringLiteral("Where the log is comes from the engine, and it is not answering.");
    // Tells the same steps as removalIntro in a shorter form; a change to what removal does has to
    // reach both.
    const QString removalSummary
        = QStringLiteral("Stops the engine, takes it out of systemd, and moves Pindrel to the Trash.");
    const QString showRemoval = QStringLiteral("Show what it removes");
    // Ends in a space, so a result line can be appended directly.
    const QString removedBullet = QStringLiteral("\u2022 ");
    const QString canQuit = QStringLiteral("You can quit Pindrel now.");

    const QString turnOff = QStringLiteral("Turn off");
    // The compiler joins adjacent pieces without adding anything, so each piece but the last must
    // end in its own space; otherwise "and" and "comes" would run together here.
    const QString turnOffHelp = QStringLiteral(
        "The engine is registered with systemd, so it starts at login, keeps running when Pindrel is closed, and "
        "comes back if it stops unexpectedly. Turning it off gives that up.");
    const QString startAtLogin = QStringLiteral("Start the engine at login");
    // The counterpart of turnOffHelp: one says what is lost without the agent, the other what it
    // gives. Both describe the same behaviour and should stay in agreement.
    const QString startAtLoginHelp = QStringLiteral(
        "Without this the engine runs only while Pindrel is open, so a schedule set for the middle of the night "
        "happens only if the app was left running.");
    const QString restart = QStringLiteral("Restart");
    // The wait is stated twice, as half a minute and as thirty seconds, so a different limit means
    // changing both. The refusal while a job runs is a promise to the user that stopHelp repeats.
    const QString restartHelp = QStringLiteral(
        "Stop the engine running now and let systemd start the binary that is on disk. Refused while a job is "
        "running, so it cannot lose work. It can take up to half a minute: systemd will not start a job again "
        "within thirty seconds of its last start, and it holds the request until then.");
    const QString stop = QStringLiteral("Stop");
    const QString stopHelp = QStringLiteral(
        "Stop the engine and leave it stopped \u2014 nothing runs until it is started again, not schedules, not "
        "change capture. Refused while a job is running.");

    const QString notRunning = QStringLiteral("Not running");
    // Covers an engine that was stopped on purpose as well as one that failed, because from here
    // both look the same: no answer.
    const QString notRunningLine = QStringLiteral(
        "The engine is not answering, so nothing is happening: no schedules, no change capture, no comparisons. If "
        "it was stopped on purpose it stays stopped until it is started here or at the next login.");
    const QString startEngine = QStringLiteral("Start the engine");

    const QString folderLabel = QStringLiteral("Folder");
    // The ellipsis marks a button that asks for something more before it acts, here the folder
    // dialog worded by chooserTitle and chooserAccept.
    const QString chooseFolder = QStringLiteral("Choose folder\u2026");
    // Goes with the empty path in exportFolderNote, which stands for the default folder.
    const QString useDefault = QStringLiteral("Use the default");
    const QString chooserTitle = QStringLiteral("Choose the export folder");
    const QString chooserAccept = QStringLiteral("Use This Folder");

    const QString comesBack = QStringLiteral("Comes back at login");
    // trayHelp quotes this label word for word when the item is not showing, so renaming it here
    // alone would send users looking for a button that has another name.
    const QString showInTray = QStringLiteral("Show in system tray");

    const QString removalIntro = QStringLiteral(
        "Stops the engine, removes both systemd jobs so nothing starts at login, and moves Pindrel to the Trash.");
    // Explains the case in which removalRows marks the data as kept although deletion was asked
    // for: the export folder lies inside the data folder, and exports are never deleted.
    // keptDataForExports reports the same outcome afterwards.
    const QString exportsAtRisk = QStringLiteral(
        "Your export folder is inside the data folder, so deleting the data would delete your exports with it. The "
        "data will be kept. Move the exports somewhere else first if you want it gone.");
    // Names the same four things as the data row in removalRows and the deletedData result line;
    // keep the lists equal, so that what is offered, listed and reported matches.
    const QString deleteData = QStringLiteral("Also delete connections, plans, schedules and history");
    // Has an ellipsis because a confirmation follows; the matching button in removalConfirmation
    // has none, since pressing that one agrees to the removal.
    const QString removeButton = QStringLiteral("Remove Pindrel\u2026");
    const QString cancel = QStringLiteral("Cancel");
};

} // namespace pindrel
